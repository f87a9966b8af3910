/*
 * Keeps window and thread timers in one list on the Desktop and turns due ones into WM_TIMER
 * messages. SetTimer adds or replaces an entry, TakeDueTimer builds the message and reschedules,
 * and DispatchTimer later looks the entry up again by window and id. Times are compared through
 * Until, so the order holds when the clock wraps: with now at 0xFFFFFFF0, a due time of 0x10 is 32
 * ms ahead.
 */
#include "platform/timers.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/desktop.h"

namespace platform {

namespace {
// Signed distance on the wrapping 32-bit millisecond clock.
std::int32_t Until(std::uint32_t due, std::uint32_t now) { return static_cast<std::int32_t>(due - now); }
}  // namespace

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t ms, TIMERPROC proc) {
  Desktop& d = Desktop::Get();
  if (hwnd && !IsWindow(hwnd)) return 0;
  if (!hwnd) {
    if (!proc) return 0;
    id = d.nextThreadTimer++;
  }
  std::uint32_t period = std::max(ms, USER_TIMER_MINIMUM);
  Timer t{hwnd, id, period, Clock::Now() + period, std::move(proc)};
  for (auto& existing : d.timers)
    if (existing.hwnd == hwnd && existing.id == id) {
      existing = std::move(t);
      // Zero means failure, so a window timer with id 0 reports 1; its stored id stays 0, and
      // KillTimer needs that 0.
      return id ? id : 1;
    }
  d.timers.push_back(std::move(t));
  return id ? id : 1;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) {
  auto& timers = Desktop::Get().timers;
  auto n = std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return n > 0;
}

void KillAllTimers(HWND hwnd) {
  std::erase_if(Desktop::Get().timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

std::optional<std::uint32_t> NextTimerDue() {
  std::optional<std::uint32_t> best;
  std::uint32_t now = Clock::Now();
  for (const auto& t : Desktop::Get().timers)
    if (!best || Until(t.due, now) < Until(*best, now)) best = t.due;
  return best;
}

bool TakeDueTimer(MSG& msg) {
  std::uint32_t now = Clock::Now();
  Timer* due = nullptr;
  for (auto& t : Desktop::Get().timers)
    if (Until(t.due, now) <= 0 && (!due || Until(t.due, now) < Until(due->due, now))) due = &t;
  if (!due) return false;
  // Counts from now, not from the old due time, so missed periods are dropped: a 100 ms timer due
  // at 1000 but taken at 1350 is next due at 1450.
  due->due = now + due->period;
  msg = MSG{due->hwnd, WM_TIMER, due->id, 0, now, Desktop::Get().cursor};
  return true;
}

void DispatchTimer(const MSG& msg) {
  // The callback is copied and the loop finished before the call, because the callback may set or
  // kill timers and so change the list.
  TIMERPROC proc;
  for (const auto& t : Desktop::Get().timers)
    if (t.hwnd == msg.hwnd && t.id == msg.wParam) proc = t.proc;
  if (proc)
    proc(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
  else if (msg.hwnd)
    SendMessage(msg.hwnd, WM_TIMER, msg.wParam, msg.lParam);
}

}  // namespace platform
