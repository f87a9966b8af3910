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

// The bytes of a font file; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadFontFile(const std::string& path);

// `source` holds the font file at `sourcePath` (named in errors). `glyphFor[c]`
// is the source character drawn for code c (0: none); codes marked in
// `marks` are diacritics, whose glyphs get no advance. Throws
// std::runtime_error when the source is not a TrueType file it can read.
std::vector<std::uint8_t> WrapTrueType(const std::vector<std::uint8_t>& source, const std::string& sourcePath,
                                       const std::string& familyName, const std::array<char32_t, 256>& glyphFor,
                                       const std::array<bool, 256>& marks);

}  // namespace fontgen
