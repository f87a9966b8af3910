#pragma once
// The headless screen: the surfaces of the visible top-level windows
// composited bottom to top over the desktop colour, with the caret on top.
// Tests read its pixels; --screenshot and tests write it as a PNG.
#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/dc.h"

namespace platform {

class Screen {
 public:
  static Screen& Get();

  // One of 800x600, 1024x768, 1152x864 or 1280x1024; other sizes are
  // refused (false).
  bool SetSize(int width, int height);
  SIZE Size() const { return {frame_->Width(), frame_->Height()}; }

  // Recomposes the picture from the windows' surfaces.
  void Composite();
  const Bitmap& Frame() const { return *frame_; }
  // Colour at a screen point after compositing.
  COLORREF PixelAt(int x, int y);
  // Composites and writes a PNG file; false when it cannot be written.
  bool WritePng(const std::string& path);
  // A DC on the composed picture; what it draws lasts until the next
  // composition.
  std::unique_ptr<DC> GetDC();

 private:
  Screen();
  std::shared_ptr<Bitmap> frame_;
};

// Writes a bitmap to a PNG file.
bool WriteBitmapPng(const Bitmap& bmp, const std::string& path);

}  // namespace platform
