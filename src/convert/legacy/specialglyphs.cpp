/*
 * Finds the byte at the site in one fixed glyph list, then scans outward both ways, where Latin
 * text cancels the match.
 */
#include "convert/legacy/specialglyphs.h"

#include "convert/findcharindex.h"
#include "convert/legacy/exportlists.h"

namespace conv {

const std::string& SpecialGlyphs() {
  static const std::string glyphs = std::string("\x1E\x1F", 2) + ExpLamAlefGlyphs();
  return glyphs;
}

namespace {

// A byte that a look over the neighbours stops at.
bool StopsLook(unsigned char b) { return b < 0x20 || b >= 0x80; }
// Digits and ':' count too, while space to '/' neither counts nor ends the look.
bool Latin(unsigned char b) { return b >= '0' && b <= '~'; }

}  // namespace

int ConvSpecialGlyphAt(const ConvSite& s) {
  const int k = FindListIndex(SpecialGlyphs(), s.C());
  if (k < 0) return -1;
  for (std::size_t d = 1; d <= 9; ++d) {
    const unsigned char b = s.At(s.Pos() + d);
    if (StopsLook(b)) break;
    if (Latin(b)) return -1;
  }
  // The bound on Pos() keeps the unsigned subtraction from wrapping: at position 2 only d = 1 and
  // 2 run.
  for (std::size_t d = 1; d <= 9 && d <= s.Pos(); ++d) {
    const unsigned char b = s.At(s.Pos() - d);
    if (StopsLook(b)) break;
    if (Latin(b)) return -1;
  }
  return k;
}

}  // namespace conv
