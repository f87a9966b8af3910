#pragma once
// What the font manager needs from its neighbours: the glyph encoding's
// diacritic classes and stretchable set, and the system facts of the
// complex-script test.
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// Placement class 1..4 of a mark code for fonts served by Erab file 1 or 2
// (1 and 3 above the base glyph, 2 and 4 below); codes outside a table are 1.
int ErabClassOfMark(int erabFile, int code);
// Whether justification may widen a line after this screen glyph.
bool IsStretchableGlyph(std::uint8_t code);
int FontSystemVersion();
int FontSystemLanguage();

}  // namespace foundation
