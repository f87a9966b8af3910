#pragma once
// A shadda with a vowel that the source faces have no presentation form
// for (a vowel below it, kasra or kasratan; fathatan above it) is drawn by
// the print faces as two marks stacked over the letter, as the screen fonts
// stack them: the shadda where it sits alone, the vowel under it or over it.
#include <vector>

#include "codeglyphs.h"
#include "sourceface.h"
#include "truetypewrapper.h"

namespace fontgen {

// The print font's glyphs for the codes of `glyphs` that are a shadda and
// a vowel in one (their characters the vowel, then shadda, for a vowel
// below; shadda, then the vowel, for one above): the shadda's outline as it
// is, the vowel's moved under it or over it and centred on it, in the
// face's units.
std::vector<AddedGlyph> StackedMarkGlyphs(const SourceFace& face, const CodeGlyphs& glyphs);

}  // namespace fontgen
