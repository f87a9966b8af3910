// Right-alignment of list texts: enough blanks in front of a text to make
// it end at a width in pixels in a font, measured by the font manager.
#pragma once

#include <string>
#include <string_view>

struct KxFontRecord;

namespace foundation {

// The text preceded by the blanks that make it end at `width` pixels in
// `font`; the text unchanged for a width of 0 or less or no font.
std::string PadToWidth(int width, const KxFontRecord* font, std::string_view text);

}  // namespace foundation
