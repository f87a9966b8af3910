/*
 * Picks the next message, offers it to the hook and the windows for pre-translation, and delivers
 * it; the loops here repeat that until a condition holds, a quit arrives or nothing is left.
 * PeekMessage sets the order: posted messages and input, quit, desktop requests, paints, messages
 * held until after paints, then timers. Queues, timers and window lists live in the shared
 * Desktop, while the quit, the session window and the two handlers are kept here. With a virtual
 * clock, time moves on only when the loop runs dry or AdvanceClock is called.
 */
#include "platform/messageloop.h"

#include <optional>

#include "platform/caret.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/desktop.h"
#include "platform/desktoprequests.h"
#include "platform/input.h"
#include "platform/paint.h"
#include "platform/timers.h"

namespace platform {

namespace {
PreTranslateHook g_hook;
IdleHandler g_idle;
// Set while a quit waits to be picked up; the value is its exit code.
std::optional<int> g_quit;
Window* g_session = nullptr;

// The desktop's close or end request as a message for the session window,
// or the quit that ends every loop when there is none.
bool TakeDesktopRequest(MSG& msg) {
  // An end request goes first, and a close request waiting beside it stays for a later call.
  const bool end = TakeEndRequest();
  if (!end && !TakeCloseRequest()) return false;
  Desktop& d = Desktop::Get();
  if (g_session && IsWindow(g_session))
    msg = MSG{g_session, end ? WM_ENDSESSION : WM_CLOSE, end ? 1u : 0u, 0, Clock::Now(), d.cursor};
  else
    msg = MSG{nullptr, WM_QUIT, 0, 0, Clock::Now(), d.cursor};
  return true;
}
}  // namespace

Window* FindWindowToPaint() {
  std::function<Window*(Window*)> visit = [&](Window* w) -> Window* {
    // A hidden window hides its whole subtree, so its children are not visited either.
    if (!(w->GetStyle() & WS_VISIBLE)) return nullptr;
    // A parent paints before its children, which lie over it.
    if (w->NeedsPaint()) return w;
    // Lower siblings first, so that upper ones paint over them.
    for (auto it = w->Children().rbegin(); it != w->Children().rend(); ++it)
      if (Window* found = visit(*it)) return found;
    return nullptr;
  };
  auto& tops = Desktop::Get().topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (Window* found = visit(*it)) return found;
  return nullptr;
}

bool PeekMessage(MSG& msg) {
  Desktop& d = Desktop::Get();
  while (!d.queue.empty()) {
    QueuedMessage q = d.queue.front();
    d.queue.pop_front();
    if (q.rawInput) {
      // Raw input is resolved only now, when its turn comes, and dropped if that fails. Other
      // messages are dropped if their window has gone; one without a window passes.
      if (!ResolveInput(q.msg)) continue;
    } else if (q.msg.hwnd && !IsWindow(q.msg.hwnd)) {
      continue;
    }
    msg = q.msg;
    return true;
  }
  if (g_quit) {
    msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*g_quit), 0, Clock::Now(), d.cursor};
    g_quit.reset();
    return true;
  }
  if (TakeDesktopRequest(msg)) return true;
  // A paint is made up on the spot from the window's state, not queued, so it waits until the
  // queue is empty.
  if (Window* w = FindWindowToPaint()) {
    msg = MSG{w, WM_PAINT, 0, 0, Clock::Now(), d.cursor};
    return true;
  }
  while (!d.afterPaints.empty()) {
    msg = d.afterPaints.front();
    d.afterPaints.pop_front();
    if (IsWindow(msg.hwnd)) return true;
  }
  return TakeDueTimer(msg);
}

bool PostAfterPaints(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return false;
  Desktop& d = Desktop::Get();
  d.afterPaints.push_back(MSG{hwnd, msg, wParam, lParam, Clock::Now(), d.cursor});
  return true;
}

bool TranslateMessage(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  int ch = CharForKey(static_cast<int>(msg.wParam));
  if (ch < 0) return false;
  MSG c = msg;
  c.message = msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  c.wParam = static_cast<WPARAM>(ch);
  // The character goes to the front, so that it follows its key press directly, ahead of input
  // already queued. False marks it as not raw, so it is not resolved again.
  Desktop::Get().queue.push_front({c, false});
  return true;
}

LRESULT DispatchMessage(const MSG& msg) {
  if (msg.message == WM_TIMER) {
    DispatchTimer(msg);
    return 0;
  }
  if (msg.message == WM_PAINT) {
    if (IsWindow(msg.hwnd)) DeliverPaint(msg.hwnd);
    return 0;
  }
  return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void PostQuitMessage(int code) { g_quit = code; }
bool TakeQuitMessage() {
  const bool waiting = g_quit.has_value();
  g_quit.reset();
  return waiting;
}
void SetSessionWindow(Window* window) { g_session = window; }
Window* SessionWindow() { return g_session && IsWindow(g_session) ? g_session : nullptr; }
void SetPreTranslateHook(PreTranslateHook hook) { g_hook = std::move(hook); }
void SetIdleHandler(IdleHandler handler) { g_idle = std::move(handler); }

int IdleWaitMs() {
  std::optional<std::uint32_t> due = NextTimerDue();
  // Times are compared by signed difference, which survives the 32-bit clock wrapping: blink 5
  // against due 0xFFFFFFF0 gives 21, so the blink is later though its number is smaller.
  if (const auto blink = NextCaretBlink(); blink && (!due || static_cast<std::int32_t>(*blink - *due) < 0)) due = blink;
  // -1 means that nothing is due at all, 0 that something is due already.
  if (!due) return -1;
  const auto left = static_cast<std::int32_t>(*due - Clock::Now());
  return left < 0 ? 0 : left;
}

namespace {
bool PreTranslate(MSG& msg) {
  if (g_hook && g_hook(msg)) return true;
  // Goes from the target up through its parents, the first taker ending it; IsWindow stops the
  // walk if a handler destroyed the window.
  for (Window* w = msg.hwnd; w && IsWindow(w); w = w->GetParent())
    if (w->PreTranslateMessage(msg)) return true;
  return false;
}

bool ProcessOne(int* quitCode, bool& quit) {
  MSG msg;
  if (!PeekMessage(msg)) return false;
  if (msg.message == WM_QUIT) {
    quit = true;
    if (quitCode) *quitCode = static_cast<int>(msg.wParam);
    return true;
  }
  // Paints and timers skip pre-translation, so neither the hook nor the windows can swallow them
  // there.
  if (msg.message != WM_PAINT && msg.message != WM_TIMER && PreTranslate(msg)) return true;
  TranslateMessage(msg);
  DispatchMessage(msg);
  return true;
}

// Without a handler only virtual time can go on, by jumping to the next timer: at 100 with one due
// at 150 it advances 50. False means nothing more can happen, and RunLoop ends as Starved.
bool Idle() {
  if (g_idle) return g_idle();
  if (!Clock::IsVirtual()) return false;
  auto due = NextTimerDue();
  if (!due) return false;
  std::uint32_t now = Clock::Now();
  if (static_cast<std::int32_t>(*due - now) > 0) Clock::Advance(*due - now);
  return true;
}
}  // namespace

bool PumpMessage() {
  bool quit = false;
  bool did = ProcessOne(nullptr, quit);
  if (quit) g_quit = 0;
  return did && !quit;
}

LoopEnd RunLoop(const std::function<bool()>& done, int* quitCode) {
  while (!done()) {
    bool quit = false;
    if (ProcessOne(quitCode, quit)) {
      if (quit) {
        // The quit belongs to every loop below this one as well.
        g_quit = quitCode ? *quitCode : 0;
        return LoopEnd::Quit;
      }
      continue;
    }
    // Asked again once no message is left, so that a condition met meanwhile ends the loop as Done
    // and not as Starved.
    if (done()) break;
    if (!Idle()) return LoopEnd::Starved;
  }
  return LoopEnd::Done;
}

void PumpUntilIdle() {
  // A generous bound: a message storm that never settles is a fault in
  // the caller, better reported than spun on.
  for (int i = 0; i < 1000000; ++i) {
    if (!PumpMessage()) return;
  }
}

// Time moves from timer to timer, so each handler sees the clock at its due time: from 1000 by
// 100, with timers at 1030 and 1100, it steps 30, pumps, steps 70 and pumps. A timer due exactly
// at the target still runs.
void AdvanceClock(std::uint32_t ms) {
  std::uint32_t target = Clock::Now() + ms;
  PumpUntilIdle();
  for (;;) {
    auto due = NextTimerDue();
    std::uint32_t now = Clock::Now();
    if (!due || static_cast<std::int32_t>(*due - target) > 0) break;
    if (static_cast<std::int32_t>(*due - now) > 0) Clock::Advance(*due - now);
    PumpUntilIdle();
  }
  std::uint32_t now = Clock::Now();
  if (static_cast<std::int32_t>(target - now) > 0) Clock::Advance(target - now);
  PumpUntilIdle();
}

void ResetWindowSystem() {
  Desktop& d = Desktop::Get();
  while (!d.topLevels.empty()) {
    Window* w = d.topLevels.front();
    // A window that refuses to be destroyed is taken off the list by hand, or this loop would not
    // end.
    if (!w->DestroyWindow()) d.topLevels.erase(d.topLevels.begin());
  }
  // Cleared after the windows are gone, so that messages posted while they were destroyed go too.
  d.queue.clear();
  d.afterPaints.clear();
  d.timers.clear();
  d.focus = d.capture = d.active = nullptr;
  for (auto& k : d.keys) k = 0;
  d.cursor = {};
  d.lastClick = {};
  d.modalDepth = 0;
  g_quit.reset();
  g_session = nullptr;
  // Called only to use up requests still waiting, which would otherwise reach the next loop.
  TakeCloseRequest();
  TakeEndRequest();
  g_hook = nullptr;
  g_idle = nullptr;
  DestroyCaret();
  SetCursor(IDC_ARROW);
  Clock::SetSource(nullptr);
  Clock::SetVirtual(0);
}

}  // namespace platform
