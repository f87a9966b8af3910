#pragma once
// How the chart writes what it shows: numbers with one decimal in five
// places, the display digits and glyphs of the screen unless the language
// is English, and labels cut to their room with the continuation mark at
// their reading end.
#include <string>
#include <string_view>

#include "foundation/kxfontrecord.h"
#include "foundation/language.h"

namespace controls {

// "%5.1f" of the value.
std::string ChartNumber(double value);
// A number made ready for the screen: unchanged in English, else
// converted for display (code 52) with the digit shapes of the language
// (the Arabic shapes only in Arabic).
std::string ChartDisplay(std::string_view text, foundation::Language language);
// A text in drawing order whose letters join: shaped in reading order and
// turned back, unchanged in English.
std::string ChartDisplayText(std::string_view text, foundation::Language language);
// The label cut, when wider than `width`, at its reading end (the left
// end in drawing order for Persian and Arabic, the right end in English)
// with the continuation mark; returns the x offset that centres it.
int ChartFitLabel(std::string& text, int width, const KxFontRecord& font, foundation::Language language);

}  // namespace controls
