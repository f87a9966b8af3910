#pragma once
// The generator's check of a finished strike: letters that the source face
// draws apart (the dots of yeh against alef maksura, the hamza of أ against
// ا, teh marbuta against heh, every dotted and dotless pair) must not come
// out as the same bitmap.
#include <array>
#include <cstdint>
#include <span>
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

// Codes whose glyph the face draws with ink but whose cell in the strike is
// blank: a sign (an operator of the query edit, a dot) lost at a small size.
std::vector<int> GlyphsWithoutInk(const platform::FonStrike& strike, const CodeGlyphs& glyphs, const FaceStyle& style);

// Pairs of letter codes (lower code first) drawn alike in the strike though
// the face draws them differently. Glyphs no conversion writes are left out:
// in the smallest faces alef wasla may look like alef with madda.
std::vector<std::pair<int, int>> LettersDrawnAlike(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                                   const FaceStyle& style);

// Letter codes that show fewer dots than the face draws apart: beside the
// body, the strike must show each dot (or hamza) as a piece of its own,
// pieces meeting at most at a corner (the three dots of پ against the one
// of ب, ژ against ز, چ against ج, ث against ت).
std::vector<int> LettersWithMergedDots(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                       const FaceStyle& style);

// Pairs (a letter that does not join the letter after it, a letter that
// does not join the one before it) whose ink comes closer than `gap` blank
// columns when the second stands after the first: unjoined letters so close
// read as joined (دانش as دلنش). Each first letter is named with its
// nearest follower.
// Pairs (Persian digit code, Arabic-Indic digit code) of the digits whose
// shapes differ (۴ ٤, ۵ ٥, ۶ ٦) that the strike draws alike: an Arabic
// reader would see Persian digits.
std::vector<std::pair<int, int>> DigitsDrawnAlike(const platform::FonStrike& strike, const CodeGlyphs& glyphs);

std::vector<std::pair<int, int>> LettersTooClose(const platform::FonStrike& strike, const CodeGlyphs& glyphs, int gap);

// Pairs (base code, mark code) of a letter or the kashida and a mark of the
// font's mark range (markLow..markHigh, each of class `markClass[code]`)
// that, placed by the Erab record `erab` as the program places marks, meet:
// overlap or touch, at a corner too. A fatha that touches the head of ع or
// lies on a tatweel reads as part of the letter, not as a vowel.
std::vector<std::pair<int, int>> MarksTouchingTheirLetters(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                                           std::span<const std::uint8_t> erab, int markLow,
                                                           int markHigh, const std::array<int, 256>& markClass);

}  // namespace fontgen
