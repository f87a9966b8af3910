#pragma once
// The glyphs of the storage layout that stand for a whole word or for more
// than one letter, and how the language-marked exports write them out.
// Glyph text keeps ASCII as ASCII, so these are glyph bytes only: the word
// ligatures of allah and salla and the lam-alef glyphs.

#include <array>
#include <string>
#include <string_view>

#include "convert/convsite.h"

struct ConvSpecialGlyphs {
  std::string glyphs;                     // 9
  std::array<std::string, 9> expansions;  // code page 1256, at most 35 bytes each
};

const ConvSpecialGlyphs& SpecialGlyphs();

// The expansion of a special glyph at the site when no byte from '0' to '~'
// stands within nine bytes on either side (a look stops at a byte below
// 0x20 or of 0x80 and above, and at the start of the text): true when it
// wrote it.
bool ConvExpandSpecialGlyph(const ConvSite& s, std::string& out);
