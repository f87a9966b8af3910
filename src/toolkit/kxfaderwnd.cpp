/*
 * Shows a window's picture in a topmost layered popup and lowers its opacity by 5 a tick until it
 * is gone. Start makes the object, Begin creates the popup, copies the target's picture once and
 * sets the timer, and OnTimer does the rest. The object is deleted along with its window, so a
 * pointer from Start is good only until the fade ends.
 */
#include "toolkit/kxfaderwnd.h"

#include <algorithm>

#include "platform/focus.h"
#include "platform/layered.h"

using namespace platform;

namespace {
constexpr std::uintptr_t kFadeTimer = 1;
constexpr int kStep = 5;
}  // namespace

KxFaderWnd::KxFaderWnd(Window* target, std::uint32_t durationMs, std::uint8_t startOpacity)
    : target_(target), duration_(durationMs), alpha_(startOpacity) {}

KxFaderWnd* KxFaderWnd::Start(Window* target, std::uint32_t durationMs, std::uint8_t startOpacity) {
  if (!LayeredWindowsAvailable() || !IsWindow(target)) return nullptr;
  auto* fader = new KxFaderWnd(target, durationMs, startOpacity);
  if (!fader->Begin()) {
    // A live window takes the object with it through PostNcDestroy, so a plain delete is only for
    // one without a window.
    if (fader->IsAlive())
      fader->DestroyWindow();  // deletes it
    else
      delete fader;
    return nullptr;
  }
  return fader;
}

bool KxFaderWnd::Begin() {
  RECT r = target_->GetWindowRect();
  Window* owner = target_->GetTopLevelParent();
  if (!Create(kStaticClass, "", WS_POPUP, r, nullptr, 0,
              WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_TOOLWINDOW, owner))
    return false;
  auto source = target_->GetWindowDC();
  UpdateLayeredWindow(this, source.get(), {0, 0}, {r.Width(), r.Height()}, alpha_);
  if (const Region* shape = target_->GetWindowRgn(); shape && !shape->IsEmpty()) SetWindowRgn(*shape, false);
  ShowWindow(SW_SHOWNA);
  // One step per 5 of opacity. Below 5 there is no step to take: the
  // first tick ends the fade instead of dividing by zero.
  std::uint32_t steps = std::max<std::uint32_t>(1, alpha_ / kStep);
  // With a duration of 1000 ms and opacity 200 there are 40 steps, so the ticks come 25 ms apart.
  interval_ = std::max<std::uint32_t>(1, duration_ / steps);
  SetTimer(kFadeTimer, interval_);
  return true;
}

void KxFaderWnd::OnTimer() {
  if (alpha_ < kStep) {
    KillTimer(kFadeTimer);
    DestroyWindow();  // deletes this
    return;
  }
  alpha_ = static_cast<std::uint8_t>(alpha_ - kStep);
  // No source is given, so only the opacity changes and the picture from Begin stays.
  UpdateLayeredWindow(this, nullptr, {}, {}, alpha_);
}

LRESULT KxFaderWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam == kFadeTimer) OnTimer();
      return 0;
    case WM_SETFOCUS: {
      // The fader never keeps the focus.
      auto* previous = reinterpret_cast<Window*>(wParam);
      platform::SetFocus(IsWindow(previous) ? previous : nullptr);
      return 0;
    }
    case WM_PAINT: {
      // The picture was given whole; painting only validates.
      PAINTSTRUCT ps;
      BeginPaint(ps);
      EndPaint(ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}
