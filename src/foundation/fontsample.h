#pragma once
// A sheet that shows the program's screen fonts: a line of Persian, one of
// Arabic (joined forms, marks placed by the Erab data) and one of English in
// every size. It is what the program shows until its screens exist, and
// what the font tests draw.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/kxfontmanager.h"
#include "platform/colorref.h"

namespace platform {
class DC;
}

namespace foundation {

// Screen glyph text from UTF-8 Persian or Arabic: stored as the library
// stores it (display order from the right, contextual forms), then each
// glyph in the screen form its joined neighbour asks for.
std::string ScreenGlyphsFromUtf8(std::string_view utf8);
// The same, refusing (false, with why) a character that has no glyph or a
// glyph that has no screen form, instead of leaving it out.
bool ScreenGlyphsFromUtf8(std::string_view utf8, std::string& out, std::string& error);
// Gives the digits of screen text for Arabic their Arabic
// shapes where they differ (٢ ٤ ٥ ٦); the ASCII digits draw the Persian
// ones. A number inside a Latin run (F4, x25) keeps its ASCII digits.
void UseLanguageDigits(std::string& screen, Language language);

struct LineColors {
  platform::COLORREF text = platform::RGB(0, 0, 0);
  platform::COLORREF marks = platform::RGB(176, 0, 0);
};

// Draws one line of screen glyphs in font `number` of `language` with its
// top at `top`. Right-to-left languages start at `x` as the right edge, and
// English at `x` as the left edge. Marks of the Persian fonts go where the
// Erab data puts them. Returns the width drawn.
int DrawGlyphLine(KxFontManager& fonts, platform::DC& dc, int x, int top, std::string_view text, int number,
                  Language language, LineColors colors = {});

// Draws the whole sheet, `width` pixels wide, from `top` down (background
// included) until `height`; returns the height the whole sheet needs.
int DrawFontSample(KxFontManager& fonts, platform::DC& dc, int width, int height, int top = 0);

}  // namespace foundation
