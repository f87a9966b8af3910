/*
 * Builds brush values and answers, one device point at a time, which pixel they lay down. The
 * factories set a kind and the fields that kind needs, and At switches on the kind. Hatches and
 * patterns repeat from device point (0, 0), as At takes no other origin.
 */
#include "platform/brush.h"

namespace platform {

namespace {
// A C++ remainder takes the sign of v, so adding m and reducing again brings it into 0..m-1:
// Mod(-3, 8) goes from -3 to 5. m must be positive.
int Mod(int v, int m) { return ((v % m) + m) % m; }

bool HatchBit(int style, int x, int y) {
  x = Mod(x, 8);
  y = Mod(y, 8);
  switch (style) {
    case HS_HORIZONTAL:
      return y == 4;
    case HS_VERTICAL:
      return x == 4;
    case HS_FDIAGONAL:
      return x == y;
    case HS_BDIAGONAL:
      return x == 7 - y;
    case HS_CROSS:
      return x == 4 || y == 4;
    case HS_DIAGCROSS:
      return x == y || x == 7 - y;
    default:
      return false;
  }
}
}  // namespace

Brush Brush::Solid(COLORREF c) {
  Brush b;
  b.kind_ = BrushKind::Solid;
  b.color_ = c;
  return b;
}

Brush Brush::Hatched(int style, COLORREF c) {
  Brush b;
  b.kind_ = BrushKind::Hatched;
  b.color_ = c;
  b.hatch_ = style;
  return b;
}

Brush Brush::Pattern(std::shared_ptr<const Bitmap> pattern) {
  Brush b;
  // Without a bitmap, or with one of zero width, the result stays a null brush, which At answers
  // with no pixel.
  if (!pattern || pattern->Width() == 0) return b;
  b.kind_ = BrushKind::Pattern;
  b.pattern_ = std::move(pattern);
  return b;
}

Brush Brush::Halftone() {
  // Built on the first call and shared by the halftone brushes made afterwards.
  static const std::shared_ptr<const Bitmap> checker = [] {
    auto bmp = std::make_shared<Bitmap>(8, 8, BitmapKind::Mono);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) bmp->Set(x, y, ((x + y) & 1) ? 0xFFFFFF : 0);
    return bmp;
  }();
  return Pattern(checker);
}

std::optional<Pixel> Brush::At(int x, int y, const BrushColors& dc) const {
  switch (kind_) {
    case BrushKind::Null:
      return std::nullopt;
    case BrushKind::Solid:
      return ToPixel(color_);
    case BrushKind::Hatched:
      if (HatchBit(hatch_, x, y)) return ToPixel(color_);
      if (dc.opaque) return ToPixel(dc.background);
      return std::nullopt;
    case BrushKind::Pattern: {
      Pixel p = pattern_->At(Mod(x, pattern_->Width()), Mod(y, pattern_->Height()));
      if (pattern_->IsMono()) return ToPixel(p ? dc.background : dc.text);
      return p;
    }
  }
  return std::nullopt;
}

}  // namespace platform
