#pragma once
// The generator's check of a finished strike: letters that the source face
// draws apart (the dots of yeh against alef maksura, the hamza of أ against
// ا, teh marbuta against heh, every dotted and dotless pair) must not come
// out as the same bitmap.
#include <utility>
#include <vector>

#include "codeglyphs.h"
#include "platform/fonfile.h"
#include "strikebuilder.h"

namespace fontgen {

// Letter codes whose dots or hamza melted into the letter: the face draws
// them in separate pieces, the strike in one.
std::vector<int> LettersWithMeltedParts(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                        const FaceStyle& style);

// Pairs of letter codes (lower code first) drawn alike in the strike though
// the face draws them differently. Glyphs no conversion writes are left out:
// in the smallest faces alef wasla may look like alef with madda.
std::vector<std::pair<int, int>> LettersDrawnAlike(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                                   const FaceStyle& style);

}  // namespace fontgen
