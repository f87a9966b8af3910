#pragma once
// Export 37, which no caller names: language-marked text in code page 1256
// (the drivers write "/Far/" first), a byte after each connecting glyph
// that says how it joins. Codes 4 and 11: farcodes.h.

#include "convert/convcall.h"

namespace conv {

int ConvExpFarChar37(ConvCall& call);

}  // namespace conv
