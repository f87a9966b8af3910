#pragma once
// Interface texts of the tables (UTF-8) as glyph codes of the program's
// fonts: in the order a line is laid out from its start (right to left
// for Persian and Arabic, the order the library stores text in), and in
// the order a plain left-to-right text call draws them.
#include <string>
#include <string_view>

#include "foundation/language.h"

class KxFontManager;

namespace skins {

// Screen glyphs from the start of the line: the first byte is the
// rightmost glyph in Persian and Arabic, with the language's digits.
// English keeps its ASCII bytes.
std::string LineGlyphs(std::string_view utf8, foundation::Language language);
// The same glyphs from the left edge, for controls that draw left to right.
std::string DrawingGlyphs(std::string_view utf8, foundation::Language language);

// The font a caption's glyphs are drawn in: its own, or when the text is
// wider than its room, the largest smaller size of the same face that fits
// (the smallest of them when none does; the text is then cut, see
// foundation::CutToFit). Screens that tell whether a caption was cut ask
// the same.
int FittingFont(KxFontManager& fonts, const std::string& glyphs, int font, foundation::Language language, int room);

}  // namespace skins
