/*
 * Lays a fading snapshot over a painted window and checks its timing, its blending and how it
 * ends. Each test creates a page, starts a fader on it and moves the ground's clock forward so
 * that the fader's timer can fire. Repainting the page in another colour after Start tells the old
 * picture from the live one beneath. Where the end matters, the handle is copied beforehand and
 * given to IsWindow, because the window goes away by itself.
 */
#include <gtest/gtest.h>

#include "platform/focus.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "support/ground/toolkitground.h"
#include "toolkit/kxfaderwnd.h"

using namespace platform;

namespace {
class Painted : public Window {
 public:
  COLORREF color = RGB(200, 0, 0);
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_TIMER) ++ticksSeen;
    if (m != WM_PAINT) return Window::WindowProc(m, w, l);
    PAINTSTRUCT ps;
    DC* dc = BeginPaint(ps);
    dc->FillSolidRect(GetClientRect(), color);
    EndPaint(ps);
    return 0;
  }
  int ticksSeen = 0;
};

class Fader : public ground::ToolkitGround {};
}  // namespace

TEST_F(Fader, FadesInFiftyOneStepsAndEndsOnTheFiftySecondTick) {
  Painted page;
  ASSERT_TRUE(page.Create("", "", WS_POPUP | WS_VISIBLE, {100, 100, 200, 150}, nullptr));
  PumpUntilIdle();
  KxFaderWnd* fader = KxFaderWnd::Start(&page, 300, 255);
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->Interval(), 5u);  // 300 / 51, truncated
  HWND handle = fader;
  page.color = RGB(0, 0, 200);
  page.Invalidate();
  PumpUntilIdle();
  // The snapshot shows the old picture over the new one.
  EXPECT_EQ(Screen::Get().PixelAt(150, 120), RGB(200, 0, 0));
  int ticks = 0;
  while (IsWindow(handle) && ticks < 100) {
    // A Windows timer fires at most once in 10 ms, so with an interval of 5 each pass moves the
    // clock by 10 and counts one tick.
    AdvanceClock(fader->Interval() < 10 ? 10 : fader->Interval());
    ++ticks;
  }
  EXPECT_EQ(ticks, 52);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(Screen::Get().PixelAt(150, 120), RGB(0, 0, 200));
}

TEST_F(Fader, HalfFadedPictureIsBlended) {
  Painted below;
  ASSERT_TRUE(below.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
  PumpUntilIdle();
  // The clock does not move before the pixel is read, so the opacity is still 100: 200 * 100 / 255
  // is 78.4, cut to 78.
  KxFaderWnd* fader = KxFaderWnd::Start(&below, 1000, 100);
  ASSERT_NE(fader, nullptr);
  below.color = RGB(0, 0, 0);
  below.Invalidate();
  PumpUntilIdle();
  // 100/255 of the old red over black.
  EXPECT_EQ(Screen::Get().PixelAt(10, 10), RGB(78, 0, 0));
  // Mouse input passes through the fader.
  EXPECT_EQ(WindowFromPoint({10, 10}), &below);
  AdvanceClock(5000);
}

TEST_F(Fader, TinyStartOpacityEndsWithoutDividingByZero) {
  Painted page;
  ASSERT_TRUE(page.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
  KxFaderWnd* fader = KxFaderWnd::Start(&page, 300, 3);
  ASSERT_NE(fader, nullptr);
  // Opacity 255 fades in 51 steps of 5, so 3 holds no whole step; the full 300 ms become one
  // interval and the first tick ends the fade.
  EXPECT_EQ(fader->Interval(), 300u);
  HWND handle = fader;
  AdvanceClock(300);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(KxFaderWnd::Start(nullptr, 300, 255), nullptr);
}

TEST_F(Fader, NeverKeepsTheFocusAndCopiesTheShape) {
  Painted page;
  ASSERT_TRUE(page.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
  page.SetWindowRgn(Region(RECT{0, 0, 20, 20}), true);
  page.SetFocus();
  KxFaderWnd* fader = KxFaderWnd::Start(&page, 100, 255);
  ASSERT_NE(fader, nullptr);
  ASSERT_NE(fader->GetWindowRgn(), nullptr);
  EXPECT_EQ(fader->GetWindowRgn()->Box(), (RECT{0, 0, 20, 20}));
  fader->SetFocus();
  EXPECT_EQ(GetFocus(), &page);
  AdvanceClock(1000);
}
