#pragma once
// Code 3, which no caller names: glyph text into a visual layout of its own
// (extencodings.h), each letter's form chosen anew from up to three glyphs
// on each side, the word glyphs written out away from Latin text, and, with
// the option word 0, the Arabic letter forms and the layout's stretched
// letters; a nonzero option writes lam and alef as two glyphs.

#include "convert/convcall.h"

namespace conv {

int ConvChar3(ConvCall& call);

}  // namespace conv
