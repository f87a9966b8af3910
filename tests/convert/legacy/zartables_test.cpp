// The two Zarnegar layouts: the bytes of their lists, and that every code a
// writer uses for a glyph reads back as that glyph and never as a record,
// a sign or a byte the readers give another role.

#include <gtest/gtest.h>

#include "convert/legacy/legacy_test_helpers.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

TEST(ZarTables, ListsOfTheDocumentLayout) {
  const ZarDocTables& t = ZarDocLayout();
  const struct {
    const char* name;
    std::string list, expected;
  } lists[] = {
      {"split", t.split, "\xF8\xF7\x8D\xFB\x8C\xF9"},
      {"pair B", t.pairB, "\xFE\xD5\xE1"},
      {"four forms", t.fourForms, "\xAB\xAC"},
      {"two forms", t.twoForms,
       "\xF3\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\xA3\xA4\xA5\xA6\xA7\xA8\xA9"
       "\xAA\xE2\xE3\xE4\xE5\xE6\xE7\xEA\xEB\xF1\xEC\xED\xEE\xEF\xF2\xFE\x81\x82\x86\x88\xAE\x9E\x9F\xA0"
       "\xA1\xA2\xAF\xF0"},
      {"joining after", t.joinAfter,
       "\x83\x85\x87\x89\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F\xA0\xA1"
       "\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAF\xB4\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xEA"
       "\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF9\xFB\xFC\xFE"},
      {"joining before", t.joinBefore,
       "\x80\x8A\x8B\x8E\x90\x92\x94\x96\x98\x9A\x9C\xA3\xA5\xA7\xA9\xAB\xAC\xE2\xE4\xE6\xEA\xED\xEF\xF1"
       "\xF4\xF5\xF6\xFE"},
      {"transparent", t.transparent, "\x01\x02\x03\x04\x05\x06\x07\x0B\x0C\x0E\x0F\x12\x13\x14\x15\x16\x17"},
      {"lead partners", t.leadPartners, "\x85\x87\x89"},
      {"prefixed marks", t.prefixedMarks, "\x01\x02\x07"},
      {"drop", t.drop, "\x7F\x8B\xD0\xD8\xE4\xFF\x7A"},
      {"M", t.listM, "\xD2\xD4\xD7\xD5\xD6\xD9\xDA"},
      {"L", t.leadCodes, "\xBF\xC0"},
      {"L partners", t.partnerL, "\x45\x48\x4A"},
      {"B", t.listB, "\x42\xFB"},
      {"F", t.listF, "\x74\x75\x76\x77"},
      {"H", t.listH, "\x42\xFB\xFC\xFD\xF7\xF8\xBD\xBE"},
      {"W", t.listW, "\xB0\x41"},
  };
  for (const auto& l : lists) EXPECT_EQ(l.list, l.expected) << l.name;
  for (std::size_t i = 0; i < 14; ++i) EXPECT_LE(t.symbols[i].size(), 29u) << i;
}

TEST(ZarTables, ListsOfTheTextLayout) {
  const ZarPlainTables& t = ZarPlainLayout();
  const struct {
    const char* name;
    std::string list, expected;
  } lists[] = {
      {"doubling", t.doubling, "\xD8\xD9"},
      {"three-byte", t.threeByte, "\x8D\xFB\xF8\xF7"},
      {"filler", t.fillerList,
       "\x8F\x91\x93\x95\x97\x99\x9B\x9D\xA4\xA6\xA8\xAA\xE3\xE5\xE7\xEB\xEC\xEE\xF2\xE9\xB2\xB4\xB3\xE0"
       "\xD5\xE1\xFA\xFC\x8C\xF9\xB0"},
      {"partners", t.partners, "\x85\x81\x83"},
      {"prefixed marks", t.prefixedMarks, "\x13\x14"},
      {"drop", t.drop, "\x7F\xBF\xC3\xCB"},
      {"joining before", t.joinBefore,
       "\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F\xA0\xA1\xA2\xA3\xA4\xA5\xA7\xA8\xA9\xAA"
       "\xAB\xAC\xAD\xC0\xBA"},
      {"four forms", t.fourForms, "\xA7\xA8\xA9\xAA\xAB"},
      {"two forms", t.twoForms, "\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F\xA0\xA1\xA2\xA3\xA4\xA5"},
      {"shadda partners", t.shaddaPartners, "\x80\x81\x82\x83\x84\x86\x8B"},
      {"pair leads", t.pairLeads, "\xBB\xBC\xBD\xBE"},
      {"pair signs", t.pairSigns, "\xCB\xCC\xCD"},
  };
  for (const auto& l : lists) EXPECT_EQ(l.list, l.expected) << l.name;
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

}  // namespace conv
