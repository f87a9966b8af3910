#pragma once
// Brushes: solid, hatched, bitmap pattern (monochrome patterns take the
// DC's text and background colours), the halftone brush, and none.
#include <memory>
#include <optional>

#include "platform/bitmap.h"
#include "platform/colorref.h"

namespace platform {

constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

enum class BrushKind { Null, Solid, Hatched, Pattern };

struct BrushColors {
  COLORREF text;
  COLORREF background;
  bool opaque;  // background mode: hatch gaps painted or left
};

class Brush {
 public:
  Brush() = default;
  static Brush Null() { return Brush(); }
  static Brush Solid(COLORREF c);
  static Brush Hatched(int style, COLORREF c);
  static Brush Pattern(std::shared_ptr<const Bitmap> pattern);
  // The 8x8 checkerboard of black and white used for drag frames.
  static Brush Halftone();

  BrushKind Kind() const { return kind_; }
  COLORREF Color() const { return color_; }
  // Colour at device point (x, y), or none where the brush leaves the
  // destination alone (null brush, transparent hatch gaps).
  std::optional<Pixel> At(int x, int y, const BrushColors& dc) const;

 private:
  BrushKind kind_ = BrushKind::Null;
  COLORREF color_ = 0;
  int hatch_ = 0;
  std::shared_ptr<const Bitmap> pattern_;
};

}  // namespace platform
