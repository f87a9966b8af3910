#pragma once
// The glyph sets of the Persian and Arabic fonts, read from the glyph
// encoding's master table: the screen layout for the screen fonts, the print
// layout for the print fonts.
#include <array>
#include <vector>

#include "codeglyphs.h"

namespace fontgen {

CodeGlyphs ScreenGlyphs();
// The storage layout, for the editor fonts that draw stored text as it is:
// a connecting letter in its medial form, a free one in its isolated form.
CodeGlyphs StorageGlyphs();
// The one-line edit fonts (the query edit's): the screen layout, with the
// query operator glyphs 209-215 drawn as the query language's signs instead
// of the marks that share their bytes in the other fonts.
CodeGlyphs QueryEditGlyphs();
// The sign each query operator glyph is drawn with.
char32_t QueryOperatorSign(char op);
CodeGlyphs PrintGlyphs();
// Print codes that draw nothing and take no room (the zero-width
// non-joiner, the lam's mark sign). The print faces give each an empty glyph of its own: a code
// without a glyph would take the width of the face's missing-glyph box, and
// only a glyph carries its character into a PDF's text.
std::vector<int> PrintEmptyCodes();
// The Quranic faces (fonts 61-69): the marks of fully vowelled text in
// 174-211, the screen glyphs elsewhere (glyphquranic.h).
CodeGlyphs QuranicGlyphs();
// Placement class (1..4) of each screen code for fonts of Erab file 1 or 2.
std::array<int, 256> ScreenMarkClasses(int erabFile);

}  // namespace fontgen
