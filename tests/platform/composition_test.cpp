// The screen composes only what changed since its last composition: what
// windows drew, where windows were shown, hidden, moved, stacked or
// reshaped, and the caret. What it keeps must be what a whole composition
// would show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/caret.h"
#include "platform/clock.h"
#include "platform/layered.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/sysmetrics.h"
#include "probe.h"

using namespace platform;
using namespace platform::test;

namespace {

// Holds the screen at a known size and gives the tests a painter for probes and a comparison of
// partial with whole composition. DifferenceFromWhole is called after each step of the long test;
// the other tests read what the last composition covered, single pixels, or whether a window has a
// surface.
class Composition : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The tests count on exactly this size: the first composed box is {0, 0, 800, 600} and the
    // display's memory is indexed as y * 800 + x.
    Screen::Get().SetSize(800, 600);
  }

  // Makes `w` paint its client area in `colour`, with a band of `band`
  // across its top.
  static void Paints(Probe& w, COLORREF colour, COLORREF band) {
    // Answers WM_PAINT alone; returning nullopt for other messages leaves them to the probe's own
    // handling. The colours are captured by value because the handler runs long after Paints has
    // returned, while `w` is captured by reference and has to be the probe that holds the handler.
    w.on = [&w, colour, band](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      DC* dc = w.BeginPaint(ps);
      dc->FillSolidRect(w.GetClientRect(), colour);
      // Drawn after the fill, which would otherwise paint over it. Pixels that tests read in the
      // fill colour must lie below these three rows.
      dc->FillSolidRect({0, 0, w.GetClientRect().right, 3}, band);
      w.EndPaint(ps);
      return 0;
    };
  }

  // The picture as it stands after a composition of what changed, beside
  // the picture composed whole; empty when they are the same, else where
  // they first differ.
  static std::string DifferenceFromWhole() {
    Screen& screen = Screen::Get();
    screen.Composite();
    // A Bitmap of its own, not a reference like `whole`: the second composition goes to the
    // screen's frame too, and two references to it would compare a picture with itself.
    const Bitmap kept = screen.Frame();
    // Forces the next composition to cover everything. It also means that each step of a longer
    // test starts from a whole picture, so a mistake of one step is not carried into the next.
    screen.DamageAll();
    screen.Composite();
    const Bitmap& whole = screen.Frame();
    for (int y = 0; y < whole.Height(); ++y)
      for (int x = 0; x < whole.Width(); ++x)
        if (kept.At(x, y) != whole.At(x, y))
          return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return {};
  }
};

TEST_F(Composition, EveryChangeShowsAsAWholeCompositionWouldShowIt) {
  Probe a("a"), b("b"), c("c");
  ASSERT_TRUE(a.Create("", "", WS_POPUP | WS_VISIBLE, {50, 50, 350, 300}, nullptr));
  ASSERT_TRUE(b.Create("", "", WS_POPUP | WS_VISIBLE, {200, 150, 500, 400}, nullptr));
  ASSERT_TRUE(c.Create("", "", WS_CHILD | WS_VISIBLE, {10, 10, 60, 40}, &b));
  Paints(a, RGB(200, 0, 0), RGB(0, 0, 0));
  Paints(b, RGB(0, 200, 0), RGB(0, 0, 90));
  Paints(c, RGB(0, 0, 200), RGB(90, 90, 0));
  PumpUntilIdle();
  // Brings the frame up to date before the first step, so that the steps are tested as changes to
  // a picture already composed.
  Screen::Get().Composite();
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // The steps build on each other and their order matters: the blink and the move need the caret
  // shown before them, and the second fade needs the layered style. Window `b` is destroyed last
  // because its child `c` goes with it.
  const std::vector<Step> steps = {
      {"a child drawn on at once",
       [&] {
         // Draws through GetDC with no WM_PAINT involved, so the change has to be noticed from the
         // drawing itself.
         c.GetDC()->FillSolidRect({5, 5, 20, 20}, RGB(1, 2, 3));
       }},
      {"a pixel set outside a paint", [&] { a.GetDC()->SetPixel(3, 200, RGB(9, 9, 9)); }},
      {"a window moved", [&] { a.MoveWindow(80, 60, 300, 250); }},
      {"a window raised", [&] { a.SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"a window grown", [&] { b.MoveWindow(200, 150, 400, 350); }},
      {"a window shaped",
       [&] {
         // The region counts from the window's own corner. With `a` at 80,60 after its move, only
         // {80, 60, 200, 150} of it is left on the screen, and what lay under the rest must be
         // composed again.
         a.SetWindowRgn(Region(RECT{0, 0, 120, 90}), true);
       }},
      {"a window hidden", [&] { a.ShowWindow(SW_HIDE); }},
      {"a window shown again", [&] { a.ShowWindow(SW_SHOW); }},
      {"a window made layered and faded",
       [&] {
         a.ModifyStyleEx(0, WS_EX_LAYERED);
         a.SetLayeredAlpha(100);
       }},
      {"the fade changed", [&] { a.SetLayeredAlpha(30); }},
      {"a caret shown",
       [&] {
         CreateCaret(&c, CaretShape::Solid, 2, 14);
         SetCaretPos(20, 5);
         ShowCaret(&c);
       }},
      {"the caret blinked", [&] { AdvanceClock(static_cast<std::uint32_t>(GetCaretBlinkTime())); }},
      {"the caret moved", [&] { SetCaretPos(30, 8); }},
      {"the caret's window covered by its sibling",
       [&] { b.SetWindowPos(HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"the caret gone", [] { DestroyCaret(); }},
      {"something drawn on the screen itself",
       [] {
         Screen::Get().GetDC()->FillSolidRect({0, 0, 40, 40}, RGB(5, 6, 7));
       }},
      {"a window destroyed", [&] { b.DestroyWindow(); }},
  };
  for (const Step& step : steps) {
    step.act();
    PumpUntilIdle();
    // An expectation rather than an assertion, so later steps still run; the message gives the
    // step and the first differing pixel.
    EXPECT_EQ(DifferenceFromWhole(), "") << step.what;
  }
}

// The window lies at 0,0 without a frame, so caret positions are also screen positions. A caret 2
// wide and 16 high at 100,50 covers {100, 50, 102, 66}, and that is all a blink may compose.
TEST_F(Composition, ACaretBlinkComposesTheCaretAlone) {
  Probe w("w");
  ASSERT_TRUE(w.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, nullptr));
  Paints(w, RGB(240, 240, 240), RGB(0, 0, 0));
  CreateCaret(&w, CaretShape::Solid, 2, 16);
  SetCaretPos(100, 50);
  ShowCaret(&w);
  PumpUntilIdle();
  Screen& screen = Screen::Get();
  screen.Composite();
  EXPECT_EQ(screen.Composed().Box(), (RECT{0, 0, 800, 600})) << "the first composition is whole";
  screen.Composite();
  EXPECT_TRUE(screen.Composed().IsEmpty()) << "nothing changed";
  AdvanceClock(static_cast<std::uint32_t>(GetCaretBlinkTime()));
  screen.Composite();
  EXPECT_EQ(screen.Composed().Box(), (RECT{100, 50, 102, 66}));
  EXPECT_EQ(screen.PixelAt(100, 50), RGB(240, 240, 240)) << "blinked off";
  AdvanceClock(static_cast<std::uint32_t>(GetCaretBlinkTime()));
  // No Composite call comes before this, so PixelAt must itself bring the picture up to date, and
  // the box read next belongs to that composition. The solid caret inverts what is under it: 255 -
  // 240 = 15.
  EXPECT_EQ(screen.PixelAt(100, 50), RGB(15, 15, 15)) << "blinked on";
  EXPECT_EQ(screen.Composed().Box(), (RECT{100, 50, 102, 66}));
}

TEST_F(Composition, AWindowRedrawnComposesWhatItDrewOnly) {
  Probe w("w");
  ASSERT_TRUE(w.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, nullptr));
  Paints(w, RGB(240, 240, 240), RGB(0, 0, 0));
  PumpUntilIdle();
  Screen& screen = Screen::Get();
  screen.Composite();
  const RECT part{300, 200, 340, 230};
  w.InvalidateRect(&part);
  PumpUntilIdle();
  screen.Composite();
  // The handler fills the whole client area, yet only the 40 by 30 invalidated part counts as
  // drawn, because the DC from BeginPaint is clipped to it.
  EXPECT_EQ(screen.Composed().Box(), part);
}

TEST_F(Composition, HiddenAndPooledWindowsHoldNoPixels) {
  Probe shown("shown"), hidden("hidden"), pooled("pooled");
  ASSERT_TRUE(shown.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 300, 200}, nullptr));
  ASSERT_TRUE(hidden.Create("", "", WS_POPUP, {0, 0, 640, 480}, nullptr));
  ASSERT_TRUE(pooled.Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 500, 400}, &shown));
  PumpUntilIdle();
  Screen::Get().Composite();
  EXPECT_TRUE(shown.SurfaceIfAny());
  EXPECT_FALSE(hidden.SurfaceIfAny());
  // Let go into the pool: hidden and without a parent.
  pooled.ShowWindow(SW_HIDE);
  // Hidden before it loses its parent, since a visible window without one would stand on the
  // screen by itself.
  pooled.SetParent(nullptr);
  Screen::Get().Composite();
  EXPECT_FALSE(pooled.SurfaceIfAny());
  hidden.ShowWindow(SW_SHOW);
  PumpUntilIdle();
  Screen::Get().Composite();
  ASSERT_TRUE(hidden.SurfaceIfAny());
  EXPECT_EQ(hidden.SurfaceIfAny()->Width(), 640);
  hidden.ShowWindow(SW_HIDE);
  // Checked with no composition in between: hiding alone gives the surface up.
  EXPECT_FALSE(hidden.SurfaceIfAny());
  // A layered window keeps the picture it is given while hidden.
  Probe fader("fader");
  ASSERT_TRUE(fader.Create("", "", WS_POPUP, {0, 0, 20, 20}, nullptr, 0, WS_EX_LAYERED));
  DC picture;
  picture.SelectBitmap(Bitmap::Create(20, 20));
  picture.FillSolidRect({0, 0, 20, 20}, RGB(0, 0, 200));
  ASSERT_TRUE(UpdateLayeredWindow(&fader, &picture, {0, 0}, {20, 20}, 255));
  fader.ShowWindow(SW_SHOWNA);
  // Nothing is pumped after the window is shown, so this colour can only come from the picture
  // handed over while it was hidden.
  EXPECT_EQ(Screen::Get().PixelAt(10, 10), RGB(0, 0, 200));
}

// A display whose own picture has the screen's layout is composed into
// directly; its memory is given back before the display goes.
TEST_F(Composition, ADisplaysOwnPictureIsComposedIntoDirectly) {
  Probe w("w");
  ASSERT_TRUE(w.Create("", "", WS_POPUP | WS_VISIBLE, {10, 10, 110, 60}, nullptr));
  Paints(w, RGB(0, 0, 200), RGB(0, 0, 0));
  PumpUntilIdle();
  // The filler differs from what is expected at both places read below, so a match proves that the
  // composition wrote there.
  std::vector<Pixel> display(800 * 600, 0x123456);
  Screen& screen = Screen::Get();
  screen.ComposeInto(display.data());
  screen.Composite();
  EXPECT_EQ(display[20 * 800 + 20], ToPixel(RGB(0, 0, 200)));
  EXPECT_EQ(display[0], ToPixel(GetSysColor(COLOR_BACKGROUND))) << "composed whole at first";
  screen.ComposeInto(nullptr);
  // Cleared after the memory is given back. The zero still found at 20,20 at the end shows that
  // the later composition went elsewhere.
  display.assign(display.size(), 0);
  EXPECT_EQ(screen.PixelAt(20, 20), RGB(0, 0, 200)) << "a picture of its own again, composed whole";
  EXPECT_EQ(display[20 * 800 + 20], 0u);
}

TEST(WrittenParts, ASurfaceKeepsWhereItWasWrittenRowByRow) {
  Bitmap b(100, 50, BitmapKind::Color);
  b.Set(1, 1, 7);
  EXPECT_TRUE(b.TakeWrittenParts().empty()) << "only kept once asked to";
  b.KeepWrittenParts();
  b.Set(10, 5, 1);
  b.Set(30, 5, 1);
  b.Set(10, 6, 1);
  b.Set(30, 6, 1);
  std::fill_n(b.Row(20), 100, 3);
  // In row 5 the writes at 10 and 30 become one span, 10 to 31; row 6 has the same span and joins
  // it as {10, 5, 31, 7}. Asking for a writable Row(20) counts as writing its full width. The
  // write at 1,1 came before recording began and is missing.
  EXPECT_EQ(b.TakeWrittenParts(), (std::vector<RECT>{{10, 5, 31, 7}, {0, 20, 100, 21}}));
  EXPECT_TRUE(b.TakeWrittenParts().empty()) << "taken once";
  // The const reference selects the reading form of Row; the writable one would record the row as
  // written.
  const Bitmap& read = b;
  (void)read.Row(30);
  (void)b.At(5, 5);
  EXPECT_TRUE(b.TakeWrittenParts().empty()) << "reading writes nothing";
}

// A surface given another picture, taller than it was, keeps its written
// parts at the new size: the whole picture is written, then each write.
TEST(WrittenParts, ASurfaceGivenATallerPictureKeepsItsNewRows) {
  Bitmap surface(20, 10, BitmapKind::Color);
  surface.KeepWrittenParts();
  surface = Bitmap(30, 40, BitmapKind::Color);
  EXPECT_EQ(surface.TakeWrittenParts(), (std::vector<RECT>{{0, 0, 30, 40}}));
  surface.Set(5, 35, 1);
  // RowToWrite records only columns 2 to 4 but returns the start of the row, hence the + 2 before
  // filling. Rows 35 and 39 both lie beyond the old height of 10.
  std::fill_n(surface.RowToWrite(39, 2, 4) + 2, 2, 3);
  EXPECT_EQ(surface.TakeWrittenParts(), (std::vector<RECT>{{5, 35, 6, 36}, {2, 39, 4, 40}}));
}

}  // namespace
