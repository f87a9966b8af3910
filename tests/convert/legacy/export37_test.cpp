// The rules of export 37 (language-marked text), row by row on real text.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

// Checks export 37 in two ways: whole strings against their expected bytes, then each byte from
// 0x80 up on its own. The first shows the language marks around Latin text and the join bytes
// inside words; the second sorts the glyphs by the join byte they produce, so a glyph that moves
// to another group is noticed.
struct Case {
  const char* rule;
  std::string input, expected;
};

TEST(Export37, Rules) {
  LegacyConverter converter;
  const std::string ain = Storage("ععع");  // initial, medial, final
  // Join bytes follow the glyph they belong to: of the three ains the initial one is followed by
  // 0x9F, the medial one by 0x8F and the final one by nothing. In the Latin row the trailing
  // spaces fall outside the run, after /Far/.
  const Case cases[] = {
      {"a Latin run", "olleh  ", "/Lat/olleh/Far/  "},
      {"digits alone through the table", "12.5", "12.5"},
      {"the kashida: the filler alone", Storage("ـ"), "\x9F"},
      {"the non-joiner too", Storage("\u200C"), "\x9F"},
      {"a connecting glyph: the filler after it", Storage("بب"), "\xC8\x9F\xC8"},
      {"medial ain: joined on both sides", ain, B({0xDA, 0x9F, 0xDA, 0x8F, 0xDA})},
      {"medial heh", Storage("بهب"), B({0xC8, 0x9F, 0xE5, 0x8F, 0xC8})},
      {"tah says nothing of its joins", Storage("طب"), "\xD8\xC8"},
      {"the lam-alef: lam, then alef", Storage("لا"), "\xE1\xC7"},
      {"the paragraph mark has no rule", "\xB1", ""},
      {"bytes below 0x80 as they are", "\r\n" + Storage("\u064E"), "\r\n\x01"},
  };
  for (const Case& c : cases) EXPECT_EQ(converter.Run(c.input, 37), c.expected) << c.rule;
}

// The glyphs written with the filler alone, with the filler after them, and
// with the joined-on-both-sides byte after them.
TEST(Export37, GlyphsWithAJoinByte) {
  LegacyConverter converter;
  std::map<std::string, std::string> kinds;
  // With no neighbour in the input, the join byte can come only from the glyph's own form.
  for (int b = 0x80; b < 0x100; ++b) {
    const std::string out = converter.Run(std::string(1, static_cast<char>(b)), 37);
    if (out == "\x9F") kinds["filler"].push_back(static_cast<char>(b));
    if (out.size() == 2 && out[1] == '\x9F') kinds["filler after"].push_back(static_cast<char>(b));
    if (out.size() == 2 && out[1] == '\x8F') kinds["joined both"].push_back(static_cast<char>(b));
  }
  // A kind that no byte produced is created empty by the map's operator[], so it shows up as a
  // failed comparison of names.
  EXPECT_EQ(GlyphNames(kinds["filler"]), "zero width non-joiner, tatweel");
  EXPECT_EQ(GlyphNames(kinds["filler after"]),
            "heh/i, ain/i, ghain/i, beh/m, peh/m, teh/m, theh/m, jeem/m, tcheh/m, hah/m, khah/m, seen/m, sheen/m, "
            "sad/m, dad/m, feh/m, qaf/m, keheh/m, gaf/m, meem/m, noon/m, lam/m, yeh/m");
  EXPECT_EQ(GlyphNames(kinds["joined both"]), "ain/m, ghain/m, heh/m");
}

}  // namespace

}  // namespace conv
