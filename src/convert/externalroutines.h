#pragma once
// Character converters of the run-time family whose targets are external
// encodings: code 64 and the language-marked exports 61 and 73.

#include <string>

#include "convert/convcall.h"

namespace conv {

// Code 64: glyph text by the font of the last "\i" control (nonzero: the
// two-byte tables). Returns 1, 2 or 3, never more than the bytes present.
int ConvFontChar64(ConvCall& k);
// Code 73 and code 61: language-marked text ("/Lat/" runs).
int ConvExpFarChar73(ConvCall& k);
int ConvExpFarChar61(ConvCall& k);

}  // namespace conv
