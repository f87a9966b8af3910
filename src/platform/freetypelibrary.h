#pragma once
// The one FreeType library handle of the process. Only the font files of the
// platform layer include FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

FT_Library FreeTypeLibrary();

}  // namespace platform
