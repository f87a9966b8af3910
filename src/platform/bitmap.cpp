#include "platform/bitmap.h"

namespace platform {

namespace {
bool SizeAllowed(int w, int h) {
  return w > 0 && h > 0 && w <= Bitmap::kMaxSide && h <= Bitmap::kMaxSide && std::int64_t{w} * h <= Bitmap::kMaxPixels;
}
}  // namespace

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, BitmapKind kind) {
  if (!SizeAllowed(width, height)) return nullptr;
  return std::make_shared<Bitmap>(width, height, kind);
}

// A side that is not positive leaves no pixels at all: a bitmap 5 wide and
// 0 high would make a pattern brush divide by its height.
Bitmap::Bitmap(int width, int height, BitmapKind kind)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      kind_(kind),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

void Bitmap::Set(int x, int y, Pixel p) {
  if (kind_ == BitmapKind::Mono) p = (p & 0xFFFFFF) ? 0xFFFFFF : 0;
  pixels_[static_cast<size_t>(y) * width_ + x] = p & 0xFFFFFF;
}

void Bitmap::Fill(Pixel p) {
  for (auto& px : pixels_) px = p & 0xFFFFFF;
}

void Bitmap::Resize(int width, int height) {
  if (!SizeAllowed(width, height)) width = height = 0;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

}  // namespace platform
