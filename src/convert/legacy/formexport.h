#pragma once
// Code 41, an export that no file type names: glyph text into a visual
// layout of its own (extencodings.h), with the forms, the lam-alef
// ligatures and the strokes that the glyphs beside a letter call for.

#include "convert/convcall.h"

namespace conv {

int ConvExpChar41(ConvCall& call);

}  // namespace conv
