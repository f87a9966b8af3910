#pragma once
// Which characters of a laid-out text begin a word: letters and digits
// (Latin ones in English text). The layout leaves a blank's room before
// such a character when it follows a link's sign or a quotation, and a
// link that shows none of them is a mark rather than words.
#include "foundation/language.h"

namespace view {

// `c` is a screen glyph (an ASCII byte in English text).
bool StartsAWord(int c, foundation::Language language);

}  // namespace view
