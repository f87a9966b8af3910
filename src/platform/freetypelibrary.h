#pragma once
// The one FreeType library handle of the process. Only the font files of the
// platform layer include FreeType.
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

FT_Library FreeTypeLibrary();

// Face `index` of the font file at the Linux path `path`, as FT_New_Face
// gives it, but mapped by the program (MappedFile): a pipe, a device or a
// folder under the name is refused at once, where FreeType's own open
// would wait on a pipe for a writer for ever. The face owns the mapping;
// FT_Done_Face lets it go.
FT_Error OpenFace(const std::string& path, FT_Long index, FT_Face* face);

// A rendered glyph bitmap as coverage 0..255 per pixel, row-major (one-bit
// bitmaps give 0 and 255).
std::vector<std::uint8_t> CoverageOf(const FT_Bitmap& bitmap);

}  // namespace platform
