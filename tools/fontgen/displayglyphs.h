#pragma once
// The glyph sets of the Persian and Arabic fonts, read from the glyph
// encoding's master table: the screen layout for the screen fonts, the print
// layout for the print fonts.
#include <array>

#include "codeglyphs.h"

namespace fontgen {

CodeGlyphs ScreenGlyphs();
CodeGlyphs PrintGlyphs();
// Placement class (1..4) of each screen code for fonts of Erab file 1 or 2.
std::array<int, 256> ScreenMarkClasses(int erabFile);

}  // namespace fontgen
