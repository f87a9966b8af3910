#pragma once
// Character converters of the run-time family whose targets are external
// encodings: code 64 and the language-marked exports 61 and 73.

#include <string>

#include "convert/convsite.h"
#include "convert/sharedstate.h"

namespace conv {

// Code 64: glyph text by the font of the last "\i" control (nonzero: the
// two-byte tables). Returns 1, 2 or 3, never more than the bytes present.
int ConvFontChar64(unsigned char p2, unsigned char p1, unsigned char c, unsigned char n1, unsigned char n2,
                   std::string& out, int fontNumber);
// Code 73 and code 61: language-marked text ("/Lat/" runs).
int ConvExpFarChar73(const ConvSite& s, unsigned char n1, std::string& out, SharedState& shared);
int ConvExpFarChar61(const ConvSite& s, unsigned char n1, std::string& out, SharedState& shared);

}  // namespace conv
