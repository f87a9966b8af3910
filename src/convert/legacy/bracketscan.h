#pragma once
// The bracket choice of the converters that look for Latin text beside a
// bracket (codes 10, 36, 53, 54, 72).

#include "convert/convsite.h"

// True when, scanning from the bracket at the site (forwards from the byte
// after it, or backwards from the byte before it, never before the start of
// the text in hand) up to CR, LF, the end or a byte above '~', an ASCII
// letter or digit is met.
bool ConvBracketSeesLatin(const ConvSite& s, bool forwards);
