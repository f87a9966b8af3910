#pragma once
// Window and thread timers on the platform clock. WM_TIMER is made only
// when nothing else waits, at most once per timer however late it is.
#include <cstdint>
#include <optional>

#include "platform/window.h"

namespace platform {

constexpr std::uint32_t USER_TIMER_MINIMUM = 10;

// A window timer replaces one of the same window and id. With no window
// it is a thread timer with a fresh id, which needs a callback.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t ms, TIMERPROC proc = nullptr);
bool KillTimer(HWND hwnd, std::uintptr_t id);
void KillAllTimers(HWND hwnd);
// When the earliest timer is due, if there is one.
std::optional<std::uint32_t> NextTimerDue();
// Takes a due timer as a WM_TIMER message and schedules its next period.
bool TakeDueTimer(MSG& msg);
// Runs a WM_TIMER: the timer's callback when it has one, else the window.
void DispatchTimer(const MSG& msg);

}  // namespace platform
