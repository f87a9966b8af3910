#pragma once
// Letters that do not join stand apart: in a right-to-left line a letter
// that ends a joined group (alef, dal, reh, a final form) stands right of
// the next letter, its free left side facing that letter's free right side.
// Too close, the two read as joined (دانش as دلنش in a bold face).
#include <utility>
#include <vector>

#include "codeglyphs.h"
#include "platform/fonfile.h"
#include "strikebuilder.h"

namespace fontgen {

// Blank columns that keep two letters that do not join apart at `ppem`:
// half the face's stem (its alef's width), and a pixel for every sixteen
// pixels of the em (rounded), at least one.
int UnjoinedGap(const FaceStyle& style, int ppem);

// Per row of a strike, the narrowest blank margin on the right of a letter
// that does not join the letter before it, and that letter's code.
struct FacingMargins {
  std::vector<int> width;
  std::vector<int> code;
};
FacingMargins NextLetterMargins(const platform::FonStrike& strike, const CodeGlyphs& glyphs);

// Blank columns a letter with a free left side lacks on its left so that
// every letter after it stands `gap` columns away (row by row, and a row up
// or down); the code of the nearest such letter goes to `nearest`.
int MissingGap(const platform::FonGlyph& cell, int rows, const FacingMargins& next, int gap, int* nearest = nullptr);

// Widens the cells of the letters with a free left side by the columns they
// lack, on that side.
void KeepUnjoinedApart(platform::FonStrike& strike, const CodeGlyphs& glyphs, int gap);

}  // namespace fontgen
