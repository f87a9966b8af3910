#pragma once
// Shadda with a vowel below it (kasra, kasratan) has no presentation form in
// the source faces: the print faces draw the vowel under the shadda, both
// over the letter, as the screen fonts stack them.
#include <vector>

#include "codeglyphs.h"
#include "sourceface.h"
#include "truetypewrapper.h"

namespace fontgen {

// The print font's glyphs for the codes of `glyphs` that are two marks in
// one (their characters the vowel, then shadda): the vowel's outline moved
// under the shadda's and centred on it, in the face's units.
std::vector<AddedGlyph> StackedMarkGlyphs(const SourceFace& face, const CodeGlyphs& glyphs);

}  // namespace fontgen
