#pragma once
// Draws a line of glyph codes, left to right, with the advances the font
// manager measures (corrections taken off, non-spacing codes not
// advancing), so that what is drawn is as wide as what was measured.
// Right-to-left captions are given in drawing order.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/kxfontrecord.h"
#include "platform/dc.h"
#include "foundation/language.h"

namespace toolkit {

// Selects the record's font for the call and draws at (x, y), the text's
// top-left. `opaque`, when given, is filled with the DC's background colour
// first. Nothing is drawn without a font.
void TextOut(platform::DC* dc, int x, int y, std::string_view text, const KxFontRecord& font,
             foundation::Language language, const platform::RECT* opaque = nullptr);
// The width TextOut advances over the text.
int TextWidth(std::string_view text, const KxFontRecord& font, foundation::Language language);
// The box a caption is placed with: the font manager's extent of the text
// in the record's font (KxFontManager::GetTextExtent: from the origin, the
// text's width and the font's cell height); empty without a font manager or
// a font.
platform::RECT TextExtent(std::string_view text, const KxFontRecord& font, foundation::Language language);
// A line given in drawing order, as wide as `room` at most: one that does
// not fit is cut at its reading end (the left of a right-to-left line) and
// ends there in the continuation mark, so that a centred caption too wide
// for its place never loses its start; the line itself when it fits.
std::string FitDrawn(std::string_view text, int room, const KxFontRecord& font, foundation::Language language);
// The text broken at blanks into lines no wider than `width`, joined by
// line feeds (the lines a label shows); a word wider than the width
// stands alone on its line. Line feeds already in the text stay.
std::string BreakLines(std::string_view text, int width, const KxFontRecord& font, foundation::Language language);
// The same for words measured by their owner: words of the widths given,
// with blanks `blank` wide between, broken into lines no wider than
// `width`; the index of each line's first word (0 first).
std::vector<std::size_t> LineStarts(const std::vector<int>& words, int blank, int width);

}  // namespace toolkit
