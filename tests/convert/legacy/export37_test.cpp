// The rules of export 37 (language-marked text), row by row on real text.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

struct Case {
  const char* rule;
  std::string input, expected;
};

TEST(Export37, Rules) {
  LegacyConverter converter;
  const std::string ain = Storage("ععع");  // initial, medial, final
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

// The filler list holds 2 glyphs, the filler-suffix list 20, the
// two-suffix list 6 (3 with each suffix).
TEST(Export37, ListSizes) {
  LegacyConverter converter;
  std::map<std::string, int> kinds;
  for (int b = 0x80; b < 0x100; ++b) {
    const std::string out = converter.Run(std::string(1, static_cast<char>(b)), 37);
    if (out == "\x9F") ++kinds["filler"];
    if (out.size() == 2 && out[1] == '\x9F') ++kinds["filler after"];
    if (out.size() == 2 && out[1] == '\x8F') ++kinds["joined both"];
  }
  EXPECT_EQ(kinds["filler"], 2);
  EXPECT_EQ(kinds["filler after"], 20 + 3);
  EXPECT_EQ(kinds["joined both"], 3);
}

}  // namespace

}  // namespace conv
