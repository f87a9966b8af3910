#pragma once
// A free font that Debian ships, opened through FreeType and rendered one
// Unicode character at a time into one-bit cells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fontgen {

// Ink of one rendered character, 0/1 per pixel, row-major, placed relative
// to the pen on the baseline (left: pixels right of the pen; top: pixels up).
struct Ink {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> bits;
  bool Empty() const { return width == 0 || rows == 0; }
  bool At(int x, int y) const { return bits[static_cast<std::size_t>(y * width + x)] != 0; }
};

enum class Hinting { Outline, Mono };

// A vertical squeeze of one glyph's outline, in pixels at the rendered size:
// what lies below the baseline is scaled by `below`, what lies above `knee`
// by `above` (from the knee up), the rest is left as drawn.
struct Squeeze {
  double below = 1.0;
  double above = 1.0;
  double knee = 0.0;
};

class SourceFace {
 public:
  // Throws std::runtime_error naming the file when it cannot be opened.
  SourceFace(const std::string& path, Hinting hinting);
  ~SourceFace();
  SourceFace(const SourceFace&) = delete;
  SourceFace& operator=(const SourceFace&) = delete;

  bool Has(char32_t c) const;
  // How many small parts (dots, a hamza, a madda, the stroke of gaf) the
  // face draws apart from the letter's body.
  int SmallParts(char32_t c) const;
  // Renders at `ppem` pixels per em; `slant` shears for faces without an italic.
  Ink Render(char32_t c, int ppem, double slant = 0.0, bool embolden = false, const Squeeze& squeeze = {}) const;
  // The character's outline in font units, unhinted: contour ends, points
  // and on-curve flags, with its advance. False when the face has no
  // quadratic outline for it.
  struct Outline {
    std::vector<int> ends;
    std::vector<long> x, y;
    std::vector<bool> onCurve;
    long advance = 0;
  };
  bool UnscaledOutline(char32_t c, Outline& out) const;
  const std::string& Path() const { return path_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  Hinting hinting_;
};

}  // namespace fontgen
