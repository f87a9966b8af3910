// The two Zarnegar layouts: the sizes of their lists, and that every code a
// writer uses for a glyph reads back as that glyph and never as a record,
// a sign or a byte the readers give another role.

#include <gtest/gtest.h>

#include "convert/legacy/legacy_test_helpers.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace {

TEST(ZarTables, ListSizesOfTheDocumentLayout) {
  const ZarDocTables& t = ZarDocLayout();
  const struct {
    const char* name;
    std::size_t size, expected;
  } lists[] = {
      {"split", t.split.size(), 6},
      {"pair B", t.pairB.size(), 3},
      {"four forms", t.fourForms.size(), 2},
      {"two forms", t.twoForms.size(), 52},
      {"joining after", t.joinAfter.size(), 65},
      {"joining before", t.joinBefore.size(), 28},
      {"transparent", t.transparent.size(), 17},
      {"lead partners", t.leadPartners.size(), 3},
      {"prefixed marks", t.prefixedMarks.size(), 3},
      {"drop", t.drop.size(), 7},
      {"M", t.listM.size(), 7},
      {"L", t.leadCodes.size(), 2},
      {"L partners", t.partnerL.size(), 3},
      {"B", t.listB.size(), 2},
      {"F", t.listF.size(), 4},
      {"H", t.listH.size(), 8},
      {"W", t.listW.size(), 2},
  };
  for (const auto& l : lists) EXPECT_EQ(l.size, l.expected) << l.name;
  for (std::size_t i = 0; i < 14; ++i) EXPECT_LE(t.symbols[i].size(), 29u) << i;
}

TEST(ZarTables, ListSizesOfTheTextLayout) {
  const ZarPlainTables& t = ZarPlainLayout();
  const struct {
    const char* name;
    std::size_t size, expected;
  } lists[] = {
      {"doubling", t.doubling.size(), 2},
      {"three-byte", t.threeByte.size(), 4},
      {"filler", t.fillerList.size(), 31},
      {"partners", t.partners.size(), 3},
      {"prefixed marks", t.prefixedMarks.size(), 2},
      {"drop", t.drop.size(), 4},
      {"joining before", t.joinBefore.size(), 29},
      {"four forms", t.fourForms.size(), 5},
      {"two forms", t.twoForms.size(), 20},
      {"shadda partners", t.shaddaPartners.size(), 7},
      {"pair leads", t.pairLeads.size(), 4},
      {"pair signs", t.pairSigns.size(), 3},
  };
  for (const auto& l : lists) EXPECT_EQ(l.size, l.expected) << l.name;
}

// Bytes the document readers take as something other than a glyph code.
bool DocReaderRole(unsigned char z) {
  return z == 0x8B || z == 0xBF || z == 0xC0 || z == 0xC7 || z == 0xD0 || z == 0xD8 || z == 0xE4 || z == 0xE5 ||
         z == 0xFF || z == 0x26 || z < 0x20;
}

TEST(ZarTables, DocumentCodesReadBackAsTheirGlyphs) {
  const ZarDocTables& t = ZarDocLayout();
  for (int g = 1; g < 0x100; ++g) {
    const unsigned char z = t.toDoc[static_cast<std::size_t>(g)];
    const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
    if (z == 0 || !row || g == '&' || g < 0x20) continue;
    EXPECT_FALSE(DocReaderRole(z) && !glyph::IsStorageMark(static_cast<std::uint8_t>(g))) << std::hex << g;
    // The yeh family and the glyphs written as others read back through
    // their sign; alef wasla is written as alef, the typed full stop as '.',
    // the thousands separator as ','.
    const bool other =
        t.split.find(static_cast<char>(g)) != std::string::npos || g == 0xBB || g == 0xBD || g == 0xDD || g == 0xDC;
    if (!other) {
      EXPECT_EQ(t.fromDoc[z], g) << std::hex << g;
    }
  }
  for (std::size_t i = 0; i < t.twoForms.size(); ++i) {
    const unsigned char g = static_cast<unsigned char>(t.twoForms[i]);
    const unsigned char joined = t.fromDoc[static_cast<unsigned char>(t.twoFormCodes[i])];
    // The joined code of a glyph is the same glyph, or the final glyph of
    // a right-joining letter whose isolated glyph storage keeps apart.
    EXPECT_TRUE(joined == g || glyph::StorageRow(joined)->cp == glyph::StorageRow(g)->cp) << std::hex << int(g);
  }
}

TEST(ZarTables, TextCodesAreNoMarkersNorSigns) {
  const ZarPlainTables& t = ZarPlainLayout();
  for (int g = 0x80; g < 0x100; ++g) {
    for (const char z : t.toPlain[static_cast<std::size_t>(g)]) {
      const unsigned char c = static_cast<unsigned char>(z);
      // Letters are never the ASCII bytes of the markers and Latin text.
      EXPECT_TRUE(c >= 0x80 || c == '(' || c == ')' || c == '.' || c == ',') << std::hex << g;
    }
  }
}

}  // namespace
