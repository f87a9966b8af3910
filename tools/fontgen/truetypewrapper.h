#pragma once
// Print fonts: a free TrueType font made over into a face of the program's
// own. The outlines, metrics and hinting stay those of the source; the
// character map is replaced by a symbol map from the 8-bit print codes to
// the source's glyphs, the naming table carries the print face name, and
// the layout tables go, so that nothing reshapes the already shaped codes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// A glyph drawn from another face's outline, in the source's font units,
// that stands for `code` instead of the source's own glyph; with no points,
// an empty glyph (one that draws nothing) of that advance.
struct AddedGlyph {
  int code = 0;
  std::vector<std::uint16_t> ends;  // the last point of each contour
  std::vector<std::int16_t> x, y;
  std::vector<bool> onCurve;
  std::uint16_t advance = 0;
};

// The bytes of a font file; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadFontFile(const std::string& path);

// `source` holds the font file at `sourcePath` (named in errors). `glyphFor[c]`
// is the source character drawn for code c (0: none); codes marked in
// `marks` are diacritics, whose glyphs get no advance; `added` glyphs are
// appended to the font's own. Throws std::runtime_error when the source is
// not a TrueType file it can read.
std::vector<std::uint8_t> WrapTrueType(const std::vector<std::uint8_t>& source, const std::string& sourcePath,
                                       const std::string& familyName, const std::array<char32_t, 256>& glyphFor,
                                       const std::array<bool, 256>& marks, const std::vector<AddedGlyph>& added = {});

}  // namespace fontgen
