#pragma once
// A self-managing layered window that shows a snapshot of a window and
// fades it out. It destroys its window and deletes itself at the end.
#include <cstdint>

#include "platform/window.h"

class KxFaderWnd : public platform::Window {
 public:
  // Starts a fade over `target`; returns the fader, or null when nothing
  // is shown (no layered windows, no valid target, opacity 0).
  static KxFaderWnd* Start(platform::Window* target, std::uint32_t durationMs, std::uint8_t startOpacity);

  std::uint8_t Opacity() const { return alpha_; }
  std::uint32_t Interval() const { return interval_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 protected:
  void PostNcDestroy() override { delete this; }

 private:
  KxFaderWnd(platform::Window* target, std::uint32_t durationMs, std::uint8_t startOpacity);
  bool Begin();
  void OnTimer();

  platform::Window* target_;
  std::uint32_t duration_;
  std::uint8_t alpha_;
  std::uint32_t interval_ = 0;
};
