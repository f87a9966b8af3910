/*
 * Drives the window layer through injected input, a clock that the tests move and a shared message
 * log, and pins which windows get which messages and in what order. A Probe logs what reaches it
 * under its name; its `on` hook answers a message by returning a value, or returns nullopt to
 * leave it to the default handling. Many tests create windows, pump until idle, clear the log,
 * act, pump again and then read the log or the screen's pixels. The clearing matters, because
 * creating and first painting a window log messages too.
 */
#include <gtest/gtest.h>

#include "platform/caret.h"
#include "platform/clock.h"
#include "platform/messageloop.h"
#include "platform/focus.h"
#include "platform/sysmetrics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/timers.h"
#include "probe.h"

using namespace platform;
using namespace platform::test;

using WindowSystem = WindowTest;

TEST_F(WindowSystem, CreateAnsweringMinusOneFails) {
  Probe w("w");
  w.on = [](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // In Win32 -1 from WM_CREATE vetoes the window, so Create must report failure and leave
    // nothing that still counts as a window.
    if (m == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_FALSE(w.Create("", "", WS_POPUP, {0, 0, 10, 10}, nullptr));
  EXPECT_FALSE(w.IsAlive());
  EXPECT_FALSE(IsWindow(&w));
}

TEST_F(WindowSystem, DestroyAnnouncesParentFirstAndChildrenCanStillBeRead) {
  Probe top("top"), a("a"), b("b");
  ASSERT_TRUE(top.Create("", "", WS_POPUP, {0, 0, 100, 100}, nullptr));
  ASSERT_TRUE(a.Create("", "", WS_CHILD, {0, 0, 10, 10}, &top, 1));
  ASSERT_TRUE(b.Create("", "", WS_CHILD, {0, 0, 10, 10}, &a, 2));
  bool childAliveAtParentDestroy = false;
  top.on = [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Read from inside the parent's handler, because this is the last moment at which a parent can
    // count on its children.
    if (m == WM_DESTROY) childAliveAtParentDestroy = a.IsAlive();
    return std::nullopt;
  };
  top.DestroyWindow();
  EXPECT_TRUE(childAliveAtParentDestroy);
  // The windows are nested, b in a in top. WM_DESTROY travels down that chain while all of them
  // still exist, and WM_NCDESTROY travels back up, so a child is finished before its parent.
  EXPECT_EQ(Receivers(WM_DESTROY), (std::vector<std::string>{"top", "a", "b"}));
  EXPECT_EQ(Receivers(WM_NCDESTROY), (std::vector<std::string>{"b", "a", "top"}));
  EXPECT_FALSE(b.IsAlive());
}

TEST_F(WindowSystem, NotificationMayHideThePageThatSentIt) {
  // A page with a button; the button notifies the host synchronously and
  // the host hides the page (and destroys the button) while notified.
  Probe host("host"), page("page");
  // Allocated apart from its window: DestroyWindow ends the window while the button's own handler
  // is still running, and the object has to last until the delete at the end.
  auto* button = new Probe("button");
  ASSERT_TRUE(host.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}, nullptr));
  ASSERT_TRUE(page.Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 100, 100}, &host));
  ASSERT_TRUE(button->Create("", "", WS_CHILD | WS_VISIBLE, {10, 10, 50, 30}, &page, 7));
  host.on = [&](UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // 7 is the id the button was created with, which the sender passes on as wParam.
    if (m == WM_USER + 10 && w == 7) {
      page.ShowWindow(SW_HIDE);
      button->DestroyWindow();
      return 1;
    }
    return std::nullopt;
  };
  bool stillHere = true;
  Probe* sender = button;
  sender->on = [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_LBUTTONUP) {
      HWND self = sender;
      // SendMessage runs the host's handler before it returns, so the button's window is already
      // destroyed on the next line. Only the handle copied beforehand is used there.
      host.SendMessage(WM_USER + 10, 7, 0);
      // The sender must not touch itself after the notification.
      stillHere = IsWindow(self);
      return 0;
    }
    return std::nullopt;
  };
  PumpUntilIdle();
  // The host and the page both start at the screen's origin, so {20, 20} falls inside the button's
  // {10, 10, 50, 30}.
  InjectClick({20, 20});
  PumpUntilIdle();
  EXPECT_FALSE(stillHere);
  EXPECT_FALSE(page.IsWindowVisible());
  EXPECT_TRUE(page.Children().empty());
  delete button;
}

TEST_F(WindowSystem, PostedMessagesBeforePaintBeforeTimers) {
  Probe w("w");
  ASSERT_TRUE(w.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, nullptr));
  w.SetTimer(1, 0);  // raised to the 10 ms minimum
  // AdvanceClock moves the time and also delivers the timers that fall due, while Clock::Advance
  // below moves the time alone, so that the timer, the paint and the posted message all wait for
  // the same pump.
  AdvanceClock(10);
  Log().clear();
  Clock::Advance(50);  // the timer is overdue five times but fires once
  w.Invalidate();
  // Posted last, after the timer fell due and the window was invalidated, so the expected order
  // can come only from priority and not from arrival.
  w.PostMessage(WM_USER, 1, 0);
  PumpUntilIdle();
  std::vector<UINT> order;
  for (const auto& l : Log())
    if (l.msg == WM_USER || l.msg == WM_PAINT || l.msg == WM_TIMER) order.push_back(l.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(WindowSystem, TimersFireOnTheClockAndDieWithTheirWindow) {
  auto* w = new Probe("w");
  ASSERT_TRUE(w->Create("", "", WS_POPUP, {0, 0, 10, 10}, nullptr));
  w->SetTimer(5, 100);
  AdvanceClock(99);
  EXPECT_EQ(Count("w", WM_TIMER), 0);
  AdvanceClock(1);
  EXPECT_EQ(Count("w", WM_TIMER), 1);
  // One step over three periods gives three messages, for 200, 300 and 400 ms, which makes four
  // with the first. Overdue periods merge only when the clock moves without delivery, as in the
  // test above.
  AdvanceClock(300);
  EXPECT_EQ(Count("w", WM_TIMER), 4);
  w->DestroyWindow();
  delete w;
  // Destroying the window has to remove its timer as well; an entry left behind would later fire
  // for a deleted object.
  EXPECT_FALSE(NextTimerDue());
  AdvanceClock(1000);
  EXPECT_EQ(Count("w", WM_TIMER), 4);
}

TEST_F(WindowSystem, AnIdleLoopSleepsUntilSomethingIsDue) {
  // Nothing scheduled: the loop waits for input alone.
  EXPECT_EQ(IdleWaitMs(), -1);
  Probe w("w");
  ASSERT_TRUE(w.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, nullptr));
  w.SetTimer(5, 400);
  AdvanceClock(100);
  // The 400 ms timer has 100 ms behind it, which leaves 300.
  EXPECT_EQ(IdleWaitMs(), 300);
  // A shown caret wakes the loop when it blinks, if that comes first.
  ASSERT_TRUE(CreateCaret(&w, CaretShape::Solid, 1, 10));
  ASSERT_TRUE(ShowCaret(&w));
  // The wait is the shorter of the two, so this holds only while the caret's blink time is no less
  // than 300 ms.
  EXPECT_EQ(IdleWaitMs(), 300);
  w.KillTimer(5);
  EXPECT_EQ(IdleWaitMs(), GetCaretBlinkTime());
  AdvanceClock(100);
  // The blink is counted from the moment the caret was shown, not from each call, so the wait
  // shrinks as the clock moves.
  EXPECT_EQ(IdleWaitMs(), GetCaretBlinkTime() - 100);
  HideCaret(&w);
  // A hidden caret has nothing to blink, and with the timer killed the loop is back to an
  // unlimited wait.
  EXPECT_EQ(IdleWaitMs(), -1);
  DestroyCaret();
}

TEST_F(WindowSystem, PaintEraseThenPaintParentsFirst) {
  Probe top("top"), child("child");
  ASSERT_TRUE(top.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
  ASSERT_TRUE(child.Create("", "", WS_CHILD | WS_VISIBLE, {10, 10, 20, 20}, &top));
  PumpUntilIdle();
  Log().clear();
  // Only the parent is invalidated, yet the child must be repainted too, since the parent's
  // painting goes over its area.
  top.Invalidate();
  PumpUntilIdle();
  std::vector<std::string> seq;
  for (const auto& l : Log())
    if (l.msg == WM_PAINT || l.msg == WM_ERASEBKGND) seq.push_back(l.who + (l.msg == WM_PAINT ? ":paint" : ":erase"));
  // The erase follows the paint in the log because WM_ERASEBKGND is sent while WM_PAINT is being
  // handled, as BeginPaint does in Win32.
  EXPECT_EQ(seq, (std::vector<std::string>{"top:paint", "top:erase", "child:paint", "child:erase"}));
  EXPECT_FALSE(top.NeedsPaint());
}

TEST_F(WindowSystem, FocusMessagesInOrderAndHiddenFocusGoesToParent) {
  Probe top("top"), a("a"), b("b");
  ASSERT_TRUE(top.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
  ASSERT_TRUE(a.Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &top));
  ASSERT_TRUE(b.Create("", "", WS_CHILD | WS_VISIBLE, {10, 0, 20, 10}, &top));
  a.SetFocus();
  Log().clear();
  b.SetFocus();
  // Exactly two messages: the parent is not told when the focus moves between its children.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].who, "a");
  EXPECT_EQ(Log()[0].msg, WM_KILLFOCUS);
  EXPECT_EQ(Log()[1].who, "b");
  EXPECT_EQ(Log()[1].msg, WM_SETFOCUS);
  b.ShowWindow(SW_HIDE);
  // The focus goes up to the parent, not back to a, which had it before.
  EXPECT_EQ(GetFocus(), &top);
}

TEST_F(WindowSystem, CaptureGetsMouseOutsideInClientCoordinates) {
  Probe top("top"), c("c");
  ASSERT_TRUE(top.Create("", "", WS_POPUP | WS_VISIBLE, {100, 100, 300, 300}, nullptr));
  ASSERT_TRUE(c.Create("", "", WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, &top));
  c.SetCapture();
  // The point lies outside both windows, so only the capture can bring the move to c.
  InjectMouseMove({5, 7});
  PumpUntilIdle();
  ASSERT_EQ(Count("c", WM_MOUSEMOVE), 1);
  auto it = std::find_if(Log().begin(), Log().end(), [](const Logged& l) { return l.msg == WM_MOUSEMOVE; });
  // The client origin of c is at screen 110, 110 (100 of the parent plus 10), so the coordinates
  // are -105 and -103. GET_X_LPARAM keeps the sign, where LOWORD would give a large positive
  // number.
  EXPECT_EQ(GET_X_LPARAM(it->lParam), 5 - 110);
  EXPECT_EQ(GET_Y_LPARAM(it->lParam), 7 - 110);
  ReleaseCapture();
  InjectMouseMove({5, 7});
  PumpUntilIdle();
  // The same point without the capture hits neither window, so the count stays at 1.
  EXPECT_EQ(Count("c", WM_MOUSEMOVE), 1);
}

TEST_F(WindowSystem, DoubleClicksOnlyForClassesThatAskForThem) {
  WindowClass dbl;
  dbl.name = "DblTest";
  dbl.style = CS_DBLCLKS;
  RegisterClass(dbl);
  Probe plain("plain"), wants("wants");
  ASSERT_TRUE(plain.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
  ASSERT_TRUE(wants.Create("DblTest", "", WS_POPUP | WS_VISIBLE, {100, 0, 150, 50}, nullptr));
  // The first point lies in plain and the second in wants; each window gets the same two clicks,
  // 100 ms and one pixel apart, near enough to make a double click.
  for (POINT p : {POINT{10, 10}, POINT{110, 10}}) {
    InjectClick(p);
    Clock::Advance(100);
    InjectClick({p.x + 1, p.y});
    PumpUntilIdle();
  }
  EXPECT_EQ(Count("plain", WM_LBUTTONDBLCLK), 0);
  EXPECT_EQ(Count("plain", WM_LBUTTONDOWN), 2);
  // The second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, not in addition to
  // it, hence one of each here against two plain presses above.
  EXPECT_EQ(Count("wants", WM_LBUTTONDBLCLK), 1);
  EXPECT_EQ(Count("wants", WM_LBUTTONDOWN), 1);
  // Too slow is two clicks.
  Clock::Advance(1000);
  InjectClick({110, 10});
  // Longer than the 500 ms that Windows allows by default. The second before it keeps the first of
  // these clicks from pairing with the earlier ones.
  Clock::Advance(600);
  InjectClick({110, 10});
  PumpUntilIdle();
  EXPECT_EQ(Count("wants", WM_LBUTTONDBLCLK), 1);
}

TEST_F(WindowSystem, KeysTranslateToCharactersAsOnUsLayout) {
  Probe w("w");
  ASSERT_TRUE(w.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
  w.SetFocus();
  struct Case {
    std::vector<int> held;
    int vk;
    UINT msg;
    int ch;
  };
  // Control with a letter gives its place in the alphabet, so C is 3 and V is 22. With Alt
  // (VK_MENU) held the character comes as WM_SYSCHAR instead of WM_CHAR.
  const Case cases[] = {
      {{}, 'A', WM_CHAR, 'a'},           {{VK_SHIFT}, 'A', WM_CHAR, 'A'}, {{VK_CONTROL}, 'C', WM_CHAR, 3},
      {{VK_CONTROL}, 'V', WM_CHAR, 22},  {{VK_SHIFT}, '1', WM_CHAR, '!'}, {{}, VK_NUMPAD0 + 7, WM_CHAR, '7'},
      {{VK_MENU}, 'F', WM_SYSCHAR, 'f'},
  };
  for (const auto& c : cases) {
    Log().clear();
    for (int k : c.held) InjectKey(k, true);
    InjectKeyPress(c.vk);
    for (int k : c.held) InjectKey(k, false);
    PumpUntilIdle();
    std::vector<int> chars;
    for (const auto& l : Log())
      if (l.msg == c.msg) chars.push_back(static_cast<int>(l.wParam));
    // Comparing whole lists also proves that the modifiers' own presses and releases add no
    // character.
    EXPECT_EQ(chars, std::vector<int>{c.ch}) << c.vk;
  }
  Log().clear();
  InjectKeyPress(VK_F10);
  PumpUntilIdle();
  // F10 counts as a system key even without Alt, as in Win32. The Shift check after it shows that
  // the modifiers released in the cases did not stay down.
  EXPECT_EQ(Count("w", WM_SYSKEYDOWN), 1);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(WindowSystem, TheWheelGoesToTheWindowUnderThePointerElseToTheFocus) {
  // Two panes side by side in one window, a second window beside it; the
  // focus in pane a. Pane b does not scroll and passes the wheel on.
  Probe top("top"), a("a"), b("b"), other("other");
  ASSERT_TRUE(top.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 100, 50}, nullptr));
  ASSERT_TRUE(a.Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 40, 40}, &top));
  ASSERT_TRUE(b.Create("", "", WS_CHILD | WS_VISIBLE, {50, 0, 90, 40}, &top));
  ASSERT_TRUE(other.Create("", "", WS_POPUP | WS_VISIBLE, {200, 0, 250, 50}, nullptr));
  // Answering the wheel ends its way here. The other windows leave it to the default handling,
  // which hands it to the parent, so the case over b lists b and then top.
  a.on = [](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_MOUSEWHEEL) return 0;
    return std::nullopt;
  };
  const struct {
    POINT at;
    bool otherEnabled;
    std::vector<std::string> receivers;
  } cases[] = {
      {{20, 20}, true, {"a"}},         // over the focus
      {{60, 20}, true, {"b", "top"}},  // over another pane: it, then its parent
      {{95, 45}, true, {"top"}},       // over the window itself
      {{220, 20}, true, {"other"}},    // over another window
      {{500, 500}, true, {"a"}},       // over nothing: the focus
      {{220, 20}, false, {"a"}},       // over a window a modal dialog disabled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    other.EnableWindow(c.otherEnabled);
    // Each case starts with the focus in a, whatever the one before it left, because two of them
    // expect the focus to receive the wheel.
    a.SetFocus();
    PumpUntilIdle();
    Log().clear();
    // Two notches towards the user, WHEEL_DELTA being 120, which arrive as one message rather than
    // two.
    InjectWheel(c.at, -240);
    PumpUntilIdle();
    EXPECT_EQ(Receivers(WM_MOUSEWHEEL), c.receivers);
    for (const Logged& l : Log())
      if (l.msg == WM_MOUSEWHEEL) {
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(l.wParam), -240);
        // The point stays in screen coordinates.
        EXPECT_EQ(GET_X_LPARAM(l.lParam), c.at.x);
        EXPECT_EQ(GET_Y_LPARAM(l.lParam), c.at.y);
      }
  }
}

TEST_F(WindowSystem, AnotherApplicationInFrontIsToldToEveryTopLevelWindowOnly) {
  Probe a("a"), b("b"), child("child");
  ASSERT_TRUE(a.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
  // Never shown, and still told of both changes below: being a top-level window is what counts,
  // not being visible.
  ASSERT_TRUE(b.Create("", "", WS_POPUP, {60, 0, 90, 50}, nullptr));
  ASSERT_TRUE(child.Create("", "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &a));
  Log().clear();
  InjectAppActivation(false);
  InjectAppActivation(true);
  PumpUntilIdle();
  std::vector<WPARAM> toA;
  for (const Logged& l : Log())
    if (l.msg == WM_ACTIVATEAPP && l.who == "a") toA.push_back(l.wParam);
  // wParam is 0 when the application loses the front and 1 when it gets it back.
  EXPECT_EQ(toA, (std::vector<WPARAM>{0, 1}));
  EXPECT_EQ(Count("b", WM_ACTIVATEAPP), 2);
  EXPECT_EQ(Count("child", WM_ACTIVATEAPP), 0);
}

TEST_F(WindowSystem, WindowRegionShapesHitTestingAndTheScreen) {
  Probe w("w");
  ASSERT_TRUE(w.Create("", "", WS_POPUP | WS_VISIBLE, {100, 100, 140, 140}, nullptr));
  // The region is in the window's own coordinates and covers screen 100 to 119 in both directions,
  // so 105 is inside it and 130 is outside, though still within the window's rectangle.
  w.SetWindowRgn(Region(RECT{0, 0, 20, 20}), true);
  PumpUntilIdle();
  EXPECT_EQ(WindowFromPoint({105, 105}), &w);
  EXPECT_EQ(WindowFromPoint({130, 130}), nullptr);
  EXPECT_EQ(Screen::Get().PixelAt(105, 105), RGB(255, 255, 255));
  // Outside its region the window neither takes the mouse nor draws, so the desktop's colour shows
  // there.
  EXPECT_EQ(Screen::Get().PixelAt(130, 130), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(WindowSystem, PooledWindowsLiveParentlessAndHidden) {
  Probe host("host"), pooled("pooled");
  ASSERT_TRUE(host.Create("", "", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr));
  // Win32 refuses a WS_CHILD window without a parent; here one is allowed, and it stays out of
  // sight until SetParent gives it a place.
  ASSERT_TRUE(pooled.Create("", "", WS_CHILD, {0, 0, 10, 10}, nullptr));
  EXPECT_FALSE(pooled.IsWindowVisible());
  pooled.SetParent(&host);
  // The last two arguments are width and height, so the rectangle ends at 50, 50.
  pooled.MoveWindow(20, 20, 30, 30);
  pooled.ShowWindow(SW_SHOW);
  EXPECT_EQ(pooled.GetWindowRect(), (RECT{20, 20, 50, 50}));
  EXPECT_EQ(WindowFromPoint({25, 25}), &pooled);
  // Hidden before it loses its parent, so it is never visible without one.
  pooled.ShowWindow(SW_HIDE);
  pooled.SetParent(nullptr);
  EXPECT_EQ(pooled.GetParent(), nullptr);
  EXPECT_EQ(WindowFromPoint({25, 25}), &host);
  EXPECT_TRUE(host.Children().empty());
}

namespace {

// Makes `w` paint its whole client area red.
void PaintsRed(Probe& w) {
  w.on = [&w](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    // In Win32 BeginPaint marks the area as painted; a handler that drew without it would be asked
    // to paint again and again.
    DC* dc = w.BeginPaint(ps);
    dc->FillSolidRect(w.GetClientRect(), RGB(255, 0, 0));
    w.EndPaint(ps);
    return 0;
  };
}

}  // namespace

TEST_F(WindowSystem, ChildDrawsOverItsParentOnTheScreen) {
  Probe top("top"), c("c");
  ASSERT_TRUE(top.Create("", "", WS_POPUP | WS_VISIBLE, {10, 10, 60, 60}, nullptr));
  ASSERT_TRUE(c.Create("", "", WS_CHILD | WS_VISIBLE, {5, 5, 15, 15}, &top));
  PaintsRed(c);
  PumpUntilIdle();
  // The child starts at screen 15, 15 (10 of the parent plus 5), so 16 is inside it and 14 still
  // belongs to the parent.
  EXPECT_EQ(Screen::Get().PixelAt(16, 16), RGB(255, 0, 0));
  EXPECT_EQ(Screen::Get().PixelAt(14, 14), RGB(255, 255, 255));
  auto dc = top.GetDC();
  // The parent's DC reads what its children drew as well: client 6, 6 is screen 16, 16.
  EXPECT_EQ(dc->GetPixel(6, 6), RGB(255, 0, 0));
}

TEST_F(WindowSystem, AChildPaintedAtOnceIsNotCoveredByItsParentPaintingLater) {
  // The parent (no WS_CLIPCHILDREN) waits to paint when the child redraws
  // itself at once with UpdateWindow: the parent paints first, then the child.
  Probe top("top"), c("c");
  ASSERT_TRUE(top.Create("", "", WS_POPUP | WS_VISIBLE, {10, 10, 60, 60}, nullptr));
  ASSERT_TRUE(c.Create("", "", WS_CHILD | WS_VISIBLE, {5, 5, 15, 15}, &top));
  PaintsRed(c);
  PumpUntilIdle();
  Log().clear();
  top.Invalidate();
  c.Invalidate();
  c.UpdateWindow();
  PumpUntilIdle();
  EXPECT_EQ(Screen::Get().PixelAt(16, 16), RGB(255, 0, 0));
  // Each paints once: the child's own invalidation and its parent's repaint are met by the same
  // WM_PAINT, and the pump finds nothing left over.
  EXPECT_EQ(Receivers(WM_PAINT), (std::vector<std::string>{"top", "c"}));
}

// Classes registered later leave the classes of existing windows where they are.
TEST_F(WindowSystem, RegisteringClassesKeepsLiveWindowsClasses) {
  WindowClass first;
  first.name = "KeepFirst";
  first.background = Brush::Solid(RGB(1, 2, 3));
  RegisterClass(first);
  Probe w("w");
  ASSERT_TRUE(w.Create("KeepFirst", "", WS_POPUP, {0, 0, 10, 10}, nullptr));
  // So many registrations make growing storage move its elements, which would break a window that
  // kept a pointer into it.
  for (int i = 0; i < 100; ++i) {
    WindowClass more;
    more.name = "KeepMore" + std::to_string(i);
    RegisterClass(more);
  }
  EXPECT_EQ(w.Class().name, "KeepFirst");
  EXPECT_EQ(w.Class().background.Color(), RGB(1, 2, 3));
}
