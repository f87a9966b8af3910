#pragma once
// Language-marked text in code page 1256 from glyph text (the drivers write
// "/Far/" first; Latin runs are written "/Lat/" run "/Far/"):
//   code 11: a byte after each letter that joins the next one;
//   code 4: the letters alone, the word glyphs written out away from Latin
//   text, and, with the option word 0, keheh and the Persian yeh as the
//   Arabic letters.

#include "convert/convcall.h"

namespace conv {

int ConvExpFarChar11(ConvCall& call);
int ConvExpFarChar4(ConvCall& call);

}  // namespace conv
