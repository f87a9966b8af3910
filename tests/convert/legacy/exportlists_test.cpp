// The lists the exports share, by their glyphs: a glyph missing from a list
// or one too many changes what an export writes for it.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/exportlists.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

const std::string kMarks =
    "fatha, damma, kasra, fathatan, dammatan, kasratan, shadda, sukun, superscript alef, maddah above, hamza above, "
    "hamza below, shadda with fatha, shadda with damma, shadda with kasra, shadda with fathatan, shadda with dammatan";

TEST(ExportLists, HoldTheirGlyphs) {
  const struct {
    const char* list;
    std::string glyphs, expected;
  } lists[] = {
      {"marks", ExpMarks(), kMarks},
      {"glyphs that join the next", ExpJoiningGlyphs(),
       "heh/m, heh/i, ain/m, ain/i, ghain/m, ghain/i, beh/m, peh/m, teh/m, theh/m, jeem/m, tcheh/m, hah/m, khah/m, "
       "seen/m, sheen/m, sad/m, dad/m, feh/m, qaf/m, keheh/m, gaf/m, lam/m, meem/m, noon/m, yeh/m, tah/n, zah/n"},
      {"joining set", ExpJoiningSet(), GlyphNames(ExpMarks()) + ", " + GlyphNames(ExpJoiningGlyphs())},
      // Keheh and the Arabic kaf, the Persian and the Arabic yeh share
      // their connecting glyphs, so those stand twice.
      {"code page joining", ExpCpJoining(),
       "heh/i, ain/i, ghain/i, beh/m, peh/m, teh/m, theh/m, jeem/m, tcheh/m, hah/m, khah/m, seen/m, sheen/m, sad/m, "
       "dad/m, tah/n, zah/n, feh/m, qaf/m, keheh/m, keheh/m, gaf/m, meem/m, noon/m, lam/m, ain/m, ghain/m, heh/m, "
       "tatweel, yeh/m, yeh/m"},
      {"code page marks", ExpCpMarks(),
       "fatha, damma, kasra, fathatan, dammatan, kasratan, shadda, sukun, hamza above, hamza below, shadda with "
       "fatha, shadda with damma, shadda with kasra, shadda with fathatan, shadda with dammatan"},
      {"code page separators", ExpCpSeparators(),
       "space, tab, carriage return, line feed, zero width non-joiner, paragraph mark, full stop, comma, semicolon, "
       "colon, exclamation mark, question mark, typed full stop, arabic comma, arabic semicolon, arabic question "
       "mark, left guillemet, right guillemet, alef with madda/f, alef with hamza above/f, alef with hamza below/f"},
  };
  for (const auto& l : lists) EXPECT_EQ(GlyphNames(l.glyphs), l.expected) << l.list;
}

// Every visual layout writes the same glyphs with an alternate code after a
// joining glyph and the same split glyphs; 4101 has a stroke of its own.
TEST(ExportLists, VisualLayoutsSplitTheSameGlyphs) {
  for (const int type : {4098, 4101, 4102, 4103, 4104}) {
    const ExtEncoding& e = ExtTables(type);
    EXPECT_EQ(GlyphNames(e.formGlyphs), "alef/f, alef with madda/f, alef with hamza above/f, alef with hamza below/f")
        << type;
    EXPECT_EQ(GlyphNames(e.splitGlyphs),
              "keheh/m, keheh/n, arabic kaf/f, arabic kaf/n, gaf/m, gaf/n, seen/n, sheen/n, sad/n, dad/n, noon/n")
        << type;
    const std::string stroke(6, type == 4101 ? '\xFA' : '\xF6');
    EXPECT_EQ(e.splitCodes, stroke + std::string(5, '\x7F')) << type;
  }
}

}  // namespace

}  // namespace conv
