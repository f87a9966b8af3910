#pragma once
// The glyphs of the storage layout that stand for a whole word or for more
// than one letter, which codes 3 and 4 write out when no Latin text stands
// near them. Glyph text keeps ASCII as ASCII, so these are glyph bytes
// only: the word ligatures of allah and salla and the lam-alef glyphs.

#include <string>

#include "convert/convsite.h"

namespace conv {

// The nine glyphs, in the order the codes' expansion lists follow: allah,
// salla, lam-alef, then lam with alef with madda, with hamza above, with
// hamza below (each isolated, then final).
const std::string& SpecialGlyphs();

// The index in that list of the glyph at the site when it is to be written
// out: no byte from '0' to '~' stands within nine bytes after it or before
// it (a look stops at a byte below 0x20 or of 0x80 and above, and at the
// start of the text). -1 for any other byte, or beside Latin text.
int ConvSpecialGlyphAt(const ConvSite& s);

}  // namespace conv
