#pragma once
// Language-marked exports that no caller names (codes 11 and 37): code
// page 1256 with "/Lat/" runs and a suffix byte after a letter that joins
// the next one. The drivers write "/Far/" first.

#include "convert/convcall.h"

int ConvExpFarChar11(ConvCall& call);
// Code 4: as code 11, and the word glyphs written out away from Latin
// text; with the option word 0 keheh and the Persian yeh become the code
// page's kaf and yeh.
int ConvExpFarChar4(ConvCall& call);
// Keheh and the Persian yeh as the code page's kaf and yeh (code 4):
// the bytes consumed, 0 for another byte.
int ConvArabicSubstitute(ConvCall& call);
// Code 37 (export37.cpp): its own lists of joining glyphs and suffix bytes.
int ConvExpFarChar37(ConvCall& call);
// Whether a word glyph at this position stands away from Latin text: no
// byte from '0' to '~' within nine bytes on either side (a look stops at a
// control byte or a glyph). Codes 3 and 4 write the word out only then.
bool ConvAwayFromLatin(const ConvSite& s);
