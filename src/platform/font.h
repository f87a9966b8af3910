#pragma once
// The seam between device contexts and fonts. The font backend implements
// Font; a DC measures and draws 8-bit glyph codes only through it, one byte
// per glyph, and never shapes or reorders text itself.
#include <cstdint>
#include <functional>
#include <memory>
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

class Font {
 public:
  virtual ~Font() = default;
  virtual TEXTMETRIC Metrics() const = 0;
  virtual int CharWidth(std::uint8_t code) const = 0;
  // Plots the glyph of `code` with its origin on the baseline at (0, 0).
  virtual void DrawGlyph(std::uint8_t code, const GlyphPlot& plot) const = 0;
};

using HFONT = std::shared_ptr<const Font>;

}  // namespace platform
