#pragma once
// The real display: one SDL window showing the virtual screen at its size,
// desktop input turned into the window system's input, the desktop's
// clipboard and cursors. Only this folder includes SDL.
#include <memory>
#include <optional>
#include <string>

#include "platform/screensize.h"

namespace platform {

class SdlDisplay {
 public:
  // Opens the window at `size` (default: the largest screen size that fits
  // the desktop). Null when there is no display; `error` then says why.
  static std::unique_ptr<SdlDisplay> Open(std::optional<ScreenSize> size, const std::string& title, std::string& error);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  ScreenSize Size() const { return size_; }
  // Shows the screen as it is now: composes what changed since the last
  // frame and sends the desktop those parts, nothing when none did.
  void Present();
  // Waits up to `waitMs` (-1: until an event comes, or an end request) and
  // moves the desktop's events into the window system; a close from the
  // window manager becomes a close request (desktoprequests.h). False once
  // another program destroyed the window.
  bool PumpEvents(int waitMs);

 private:
  struct Impl;
  explicit SdlDisplay(std::unique_ptr<Impl> impl, ScreenSize size);
  // The desktop's cursor follows the window system's.
  void PresentCursor();
  std::unique_ptr<Impl> impl_;
  ScreenSize size_;
};

}  // namespace platform
