#pragma once
// The one FreeType library handle of the process. Only the font files of the
// platform layer include FreeType.
#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

FT_Library FreeTypeLibrary();

// A rendered glyph bitmap as coverage 0..255 per pixel, row-major (one-bit
// bitmaps give 0 and 255).
std::vector<std::uint8_t> CoverageOf(const FT_Bitmap& bitmap);

}  // namespace platform
