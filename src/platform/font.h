#pragma once
// The seam between device contexts and fonts. The font backend implements
// Font; a DC measures and draws 8-bit glyph codes only through it, one byte
// per glyph, and never shapes or reorders text itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace platform {

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 400;
  bool tmItalic = false;
  bool tmUnderlined = false;
  bool tmStruckOut = false;
  int tmFirstChar = 0;
  int tmLastChar = 255;
  int tmDefaultChar = 32;
  int tmBreakChar = 32;
  int tmCharSet = 0;
};

// Receives one glyph pixel: position relative to the pen's origin on the
// baseline, coverage 0..255.
using GlyphPlot = std::function<void(int dx, int dy, std::uint8_t coverage)>;

// A glyph's coverage as an image: `rows` rows of `width` bytes (0..255),
// its top-left corner `left` pixels right of the pen and `top` pixels above
// the baseline.
struct GlyphCoverage {
  const std::uint8_t* coverage = nullptr;
  int width = 0;
  int rows = 0;
  int left = 0;
  int top = 0;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual TEXTMETRIC Metrics() const = 0;
  virtual int CharWidth(std::uint8_t code) const = 0;
  // Plots the glyph of `code` with its origin on the baseline at (0, 0).
  virtual void DrawGlyph(std::uint8_t code, const GlyphPlot& plot) const = 0;
  // The glyph's coverage image, where the font keeps one: a device context
  // then draws it a row at a time instead of a plot for every pixel.
  virtual std::optional<GlyphCoverage> Coverage(std::uint8_t) const { return std::nullopt; }
};

using HFONT = std::shared_ptr<const Font>;

}  // namespace platform
