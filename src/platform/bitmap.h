#pragma once
// A bitmap as the drawing code sees it: a 32-bit colour surface or a
// monochrome one (pixels 0 black and 1 white, stored as black and white).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/colorref.h"
#include "platform/geometry.h"

namespace platform {

enum class BitmapKind { Color, Mono };

class Bitmap {
 public:
  // Larger bitmaps are refused, as a device would refuse them.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  // Returns null when the size is not positive or too large.
  static std::shared_ptr<Bitmap> Create(int width, int height, BitmapKind kind = BitmapKind::Color);

  Bitmap(int width, int height, BitmapKind kind);

  int Width() const { return width_; }
  int Height() const { return height_; }
  BitmapKind Kind() const { return kind_; }
  bool IsMono() const { return kind_ == BitmapKind::Mono; }
  RECT Bounds() const { return {0, 0, width_, height_}; }

  Pixel At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, Pixel p);
  Pixel* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  void Fill(Pixel p);
  // Changes the size; the content is lost.
  void Resize(int width, int height);

 private:
  int width_;
  int height_;
  BitmapKind kind_;
  std::vector<Pixel> pixels_;
};

using HBITMAP = std::shared_ptr<Bitmap>;

}  // namespace platform
