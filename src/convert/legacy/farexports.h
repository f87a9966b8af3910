#pragma once
// Language-marked export that no caller names (code 37): code page 1256
// with "/Lat/" runs and a suffix byte after a letter that joins the next
// one. The drivers write "/Far/" first. Codes 4 and 11: farcodes.h.

#include "convert/convcall.h"

// Keheh and the Persian yeh as the code page's kaf and yeh (codes 4, 39):
// the bytes consumed, 0 for another byte.
int ConvArabicSubstitute(ConvCall& call);
int ConvExpFarChar37(ConvCall& call);
