#pragma once
// A font made from a description, as a device context selects it: the face
// chosen among the added font resources (or a system fallback), its metrics,
// and the images and advances of the 256 codes of an 8-bit text. The program
// does all shaping itself, so a code is always exactly one glyph.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/logfont.h"

namespace platform {

// A rendered glyph: coverage 0..255 per pixel, row-major, placed relative to
// the pen position on the baseline (left: pixels to the right, top: pixels up).
struct GlyphImage {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;
};

class FreeTypeFont final : public Font {
 public:
  // Always gives a font: a description that no added face matches is made
  // from a system face, as the system does.
  static std::shared_ptr<FreeTypeFont> Create(const LOGFONT& desc);
  // A font for a device of `dpiY` dots per inch, of `pointTenths` tenths of
  // a point (what a point font for a printer context is made from).
  static std::shared_ptr<FreeTypeFont> CreatePoint(const LOGFONT& desc, int pointTenths, int dpiY);

  ~FreeTypeFont() override;
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  const LOGFONT& Description() const { return desc_; }
  TEXTMETRIC Metrics() const override { return metrics_; }
  int CharWidth(std::uint8_t code) const override;
  void DrawGlyph(std::uint8_t code, const GlyphPlot& plot) const override;
  std::optional<GlyphCoverage> Coverage(std::uint8_t code) const override;
  const GlyphImage& Glyph(std::uint8_t code) const;
  // Sum of the advances of the codes, in pixels.
  int TextWidth(const std::uint8_t* codes, std::size_t count) const;

  // Where the face came from, for printing through another renderer.
  const std::string& FacePath() const { return facePath_; }
  long FaceIndex() const { return faceIndex_; }
  bool IsBitmap() const { return bitmap_; }
  int PixelsPerEm() const { return ppem_; }
  unsigned GlyphIndex(std::uint8_t code) const { return glyphIndex_[code]; }
  // A weight or slant the face lacks, made from its outlines: emboldened by
  // a 24th of the em (an outline face keeps its advances; a bitmap's grow
  // by as much), slanted by kSlant.
  bool SynthesizedBold() const { return synthBold_; }
  bool SynthesizedItalic() const { return synthItalic_; }
  static constexpr double kSlant = 0x0366A / 65536.0;

 private:
  struct Impl;
  FreeTypeFont() = default;
  void Open(const LOGFONT& desc);
  void Render(std::uint8_t code) const;

  LOGFONT desc_;
  TEXTMETRIC metrics_;
  std::string facePath_;
  long faceIndex_ = 0;
  bool bitmap_ = false;
  bool synthBold_ = false;
  bool synthItalic_ = false;
  int ppem_ = 0;
  std::array<unsigned, 256> glyphIndex_{};
  // Glyphs are rendered on first use.
  mutable std::array<std::optional<GlyphImage>, 256> glyphs_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
