#pragma once
// A sheet that shows the program's screen fonts: a line of Persian, one of
// Arabic (joined forms, marks placed by the Erab data) and one of English in
// every size. It is what the program shows until its screens exist, and
// what the font tests draw.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/kxfontmanager.h"
#include "platform/textout.h"

// Screen glyph text from UTF-8 Persian or Arabic: stored as the library
// stores it (display order from the right, contextual forms), then each
// glyph in the screen form its joined neighbour asks for.
std::string KxScreenGlyphsFromUtf8(std::string_view utf8);

struct KxLineColors {
    std::uint32_t text = 0x000000;
    std::uint32_t marks = 0xB00000;
};

// Draws one line of screen glyphs in font `number` of `language` with its
// top at `top`. Right-to-left languages start at `x` as the right edge, and
// English at `x` as the left edge. Marks of the Persian fonts go where the
// Erab data puts them. Returns the width drawn.
int KxDrawGlyphLine(KxFontManager& fonts, const platform::TextTarget& target, int x, int top, std::string_view text,
                    int number, int language, KxLineColors colors = {});

// Draws the whole sheet into the target (background included); returns the
// height used.
int KxDrawFontSample(KxFontManager& fonts, const platform::TextTarget& target);
