// Screen transitions stepped on the virtual clock: every effect ends on the
// new picture, a frame half way shows the parts its table gives, the pace
// follows the clock, and a run stops cleanly when its window's context goes.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/kxmemdc.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/messageloop.h"
#include "view/kxtransition.h"

namespace {

using platform::Pixel;

// Two pictures that no pixel of the other can be mistaken for.
Pixel Old(int x, int y) { return static_cast<Pixel>(0x100000 + y * 1024 + x); }
Pixel New(int x, int y) { return static_cast<Pixel>(0x800000 + y * 1024 + x); }

void Paint(KxMemDc& dc, Pixel (*picture)(int, int)) {
  platform::Bitmap& b = *dc.GetBitmap();
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.Set(x, y, picture(x, y));
}

Pixel At(const KxMemDc& dc, int x, int y) { return dc.GetBitmap()->At(x, y) & 0xFFFFFF; }

bool Shows(const KxMemDc& dc, Pixel (*picture)(int, int)) {
  const platform::Bitmap& b = *dc.GetBitmap();
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if ((b.At(x, y) & 0xFFFFFF) != picture(x, y)) return false;
  return true;
}

class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    platform::Clock::SetSource({});
    platform::Clock::SetVirtual(100000);
  }
  // Ticks `t` every 10 ms of the virtual clock until its run ends.
  static int TickToEnd(KxTransition& t) {
    int ticks = 0;
    while (!t.IsDone() && !t.HasFailed() && ticks < 10000) {
      platform::Clock::Advance(10);
      t.OnTimer();
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(TransitionTest, EveryKindEndsOnTheNewPictureAndPassesThroughBoth) {
  for (int kind : KxTransition::Kinds()) {
    KxMemDc target(64, 48), source(64, 48);
    Paint(target, Old);
    Paint(source, New);
    KxTransition t(64, 48);
    t.SetContexts(&target, &source);
    ASSERT_TRUE(t.Start(kind, 1000, 100)) << kind;
    // Half way by the clock: part old, part new.
    platform::Clock::Advance(500);
    t.OnTimer();
    platform::Clock::Advance(10);
    t.OnTimer();
    bool sawOld = false, sawNew = false;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        sawOld = sawOld || (At(target, x, y) & 0xF00000) == 0x100000;
        sawNew = sawNew || (At(target, x, y) & 0xF00000) == 0x800000;
      }
    EXPECT_TRUE(sawOld && sawNew) << "kind " << kind;
    TickToEnd(t);
    EXPECT_TRUE(t.IsDone()) << kind;
    t.Finish();
    EXPECT_TRUE(Shows(target, New)) << "kind " << kind;
    EXPECT_FALSE(t.IsRunning());
  }
}

// 800 x 600, kind 0 at x = 400: the new picture's bottom-right 400 x 300
// at the top-left, the old picture everywhere else.
TEST_F(TransitionTest, ASlideFromTheCornerHalfWayShowsTheNewPicturesOtherCorner) {
  KxMemDc target(800, 600), source(800, 600);
  Paint(target, Old);
  Paint(source, New);
  KxTransition t(800, 600);
  t.SetContexts(&target, &source);
  ASSERT_TRUE(t.Start(0, 1000, 100));
  // The first tick takes a step of 1 and finds itself ahead of the clock
  // (no time has passed): the next takes none. At half the duration the
  // step catches up with the clock: 1 + 399 = 400.
  t.OnTimer();
  EXPECT_EQ(t.X(), 1);
  platform::Clock::Advance(500);
  t.OnTimer();
  EXPECT_EQ(t.X(), 1);
  t.OnTimer();
  ASSERT_EQ(t.X(), 400);
  ASSERT_EQ(t.Y(), 300);
  struct Probe {
    int x, y;
    Pixel expected;
  };
  const Probe probes[] = {
      {0, 0, New(400, 300)}, {399, 299, New(799, 599)}, {200, 100, New(600, 400)},
      {400, 0, Old(400, 0)}, {0, 300, Old(0, 300)},     {799, 599, Old(799, 599)},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(target, p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(TransitionTest, ThePaceCatchesUpWhenBehindAndWaitsWhenAhead) {
  KxMemDc target(1000, 500), source(1000, 500);
  KxTransition t(1000, 500);
  t.SetContexts(&target, &source);
  ASSERT_TRUE(t.Start(5, 1000, 100));
  t.Pace(0.2, 0.5);  // behind: 0.3 of the width in one step
  EXPECT_EQ(t.StepSize(), 300);
  EXPECT_EQ(t.PauseMs(), 0);
  t.Pace(0.5, 0.2);  // ahead: no step, 0.3 of the duration to wait
  EXPECT_EQ(t.StepSize(), 0);
  EXPECT_EQ(t.PauseMs(), 300);
  t.Pace(0.5, 0.5);  // on time: both stay
  EXPECT_EQ(t.StepSize(), 0);
  EXPECT_EQ(t.PauseMs(), 300);
  // A vertical kind measures its step in rows.
  t.Finish();
  ASSERT_TRUE(t.Start(7, 1000, 100));
  t.Pace(0.2, 0.5);
  EXPECT_EQ(t.StepSize(), 150);
}

TEST_F(TransitionTest, AContextThatGoesEndsTheRunFailedWithoutTheFinalCopy) {
  KxMemDc target(64, 48), source(64, 48);
  Paint(target, Old);
  Paint(source, New);
  KxTransition t(64, 48);
  t.SetContexts(&target, &source);
  ASSERT_TRUE(t.Start(5, 1000, 100));
  t.OnTimer();
  // The window's context now draws on another surface (its window was
  // resized or released).
  auto before = target.SelectBitmap(platform::Bitmap::Create(64, 48));
  t.OnTimer();
  EXPECT_TRUE(t.HasFailed());
  t.Finish();
  target.SelectBitmap(before);
  EXPECT_FALSE(Shows(target, New));
  EXPECT_FALSE(t.IsRunning());
  // The object can run again once its contexts are whole.
  t.SetContexts(&target, &source);
  EXPECT_TRUE(t.Start(6, 1000, 100));
}

TEST_F(TransitionTest, ASecondRunWhileOneRunsIsRefused) {
  KxMemDc target(64, 48), source(64, 48);
  KxTransition t(64, 48);
  t.SetContexts(&target, &source);
  ASSERT_TRUE(t.Start(12, 1000, 100));
  EXPECT_FALSE(t.Start(13, 1000, 100));
  EXPECT_FALSE(t.Run(13, 1000, 100));
  EXPECT_EQ(t.RunRandom(1000, 100), -1);
  EXPECT_EQ(t.Kind(), 12);
  // Unknown kinds are never started.
  t.Finish();
  for (int kind : {-1, 8, 11, 20, 22, 25, 42, 43}) EXPECT_FALSE(t.Start(kind, 1000, 100)) << kind;
  KxTransition unset(64, 48);
  EXPECT_FALSE(unset.Start(0, 1000, 100));
}

// Two transitions running at once (two views painting): each one's timer
// moves its own effect on, however they were made.
TEST_F(TransitionTest, EachRunsTimerDrivesItsOwnEffect) {
  KxMemDc targetA(64, 48), sourceA(64, 48), targetB(32, 32), sourceB(32, 32);
  auto a = std::make_unique<KxTransition>(64, 48);
  a->SetContexts(&targetA, &sourceA);
  ASSERT_TRUE(a->Start(5, 1000, 100));
  KxTransition b(32, 32);
  b.SetContexts(&targetB, &sourceB);
  ASSERT_TRUE(b.Start(4, 1000, 100));
  for (int i = 0; i < 5; ++i) {
    platform::Clock::Advance(20);
    while (platform::PumpMessage()) {}
  }
  EXPECT_GT(a->X(), 0);
  EXPECT_GT(b.Y(), 0);
  // A transition gone stops its timer: the other keeps running.
  a.reset();
  const int y = b.Y();
  for (int i = 0; i < 5; ++i) {
    platform::Clock::Advance(50);
    while (platform::PumpMessage()) {}
  }
  EXPECT_GT(b.Y(), y);
}

// With no display to move the clock, a whole run still ends, on the new
// picture.
TEST_F(TransitionTest, ARunWithNothingToDriveItShowsTheNewPicture) {
  KxMemDc target(40, 30), source(40, 30);
  Paint(target, Old);
  Paint(source, New);
  KxTransition t(40, 30);
  t.SetContexts(&target, &source);
  const int kind = t.RunRandom(1000, 100);
  EXPECT_TRUE(KxTransition::IsKind(kind));
  EXPECT_TRUE(Shows(target, New));
  EXPECT_FALSE(t.IsRunning());
}

}  // namespace
