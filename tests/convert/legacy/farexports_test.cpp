// The language-marked exports 11 and 37 on real text.

#include <gtest/gtest.h>

#include <string>

#include "convert/codetable.h"
#include "convert/legacy/fileconverter.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtext.h"
#include "platform/codepage.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

struct FarExports : ::testing::Test {
  FarExports() : converter(table), file(converter) { RegisterLegacyConverters(table); }
  std::string Run(std::string_view text, int code) { return converter.Convert(text, code); }
  CodeTable table;
  KxConverter converter;
  FileConverter file;
};

TEST_F(FarExports, LatinRunsAndJoinedLetters) {
  for (int code : {11, 37}) {
    SCOPED_TRACE(code);
    // A Latin word with the spaces after it: the spaces follow the marker.
    EXPECT_EQ(Run("olleh  ", code), "/Lat/olleh/Far/  ");
    // Digits and punctuation alone go through the table.
    EXPECT_EQ(Run("12.5", code), "12.5");
    // An initial ain joins the next letter, a medial one both sides: code
    // 11 writes the code page's zero width joiner after the first and its
    // suffix after the second; code 37 its suffix after the first and a
    // byte the code page gives no glyph after the second.
    const std::string word = Storage("ععع");
    const std::string out = Run(word, code);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[1], code == 11 ? '\x9E' : '\x9F');
    EXPECT_EQ(out[3], code == 11 ? '\x9F' : '\x8F');
    EXPECT_EQ(out[0], out[2]);  // one code page byte for every form
    // The kashida and the non-joiner are the suffix alone.
    EXPECT_EQ(Run(Storage("ـ"), code), "\x9F");
  }
  EXPECT_EQ(Run("\xB1", 11), "\r\n");
  // Code 11: the lam of a lam-alef joins the alef; the lam-alef with a
  // madda or a hamza above is written as its two letters.
  EXPECT_EQ(Run(Storage("سلام"), 11), "\xD3\x9F\xE1\x9E\xC7\xE3");
  EXPECT_EQ(Run("\xB5", 11), "\xE1\xC2");
  EXPECT_EQ(Run("\xB8", 11), "\xE1\xC3");
  EXPECT_EQ(Run("\xBA", 11), "\xE1\x9E\xC5");
  EXPECT_NE(Run("\xB1", 37), "\r\n");
  std::string saved;
  ASSERT_EQ(file.ConvertToBytes(Storage("سلام"), saved, 11), ConvFileStatus::Ok);
  EXPECT_EQ(saved.substr(0, 5), "/Far/");
}

TEST_F(FarExports, Code4Steps) {
  const std::string yehHamza = Storage("مسئله").substr(2, 2);  // connecting yeh, hamza above
  const unsigned char yeh = static_cast<unsigned char>(yehHamza[0]);
  struct Case {
    std::string input, expected;
    int option;
  } cases[] = {
      {Storage("کتاب"), "\x98\xCA\xC7\xC8", 1},
      {"olleh  ", "/Lat/olleh/Far/  ", 0},
      {Storage("کتاب"), "\xDF\xCA\xC7\xC8", 0},
      {Storage("می‌روم"), "\xE3\xED\x9D\xD1\xE6\xE3", 1},
      {Storage("می‌روم"), "\xE3\xED \xD1\xE6\xE3", 0},
      // The lam-alef: written out, and beside Latin text the lam and the alef.
      {Storage("لا"), "\xE1\xC7", 0},
      {"a " + Storage("لا"), "/Lat/a/Far/ \xE1\xC7", 0},
      {"a \xB5", "/Lat/a/Far/ \xE1\xC2", 0},
      {"\xC4", "**  ", 0},
      {"\x1D", "...", 0},
      {"\x16\x17", "\xF8\xF0\xF8\xF1", 0},
      {"\xB1\x19", "\r\n- ", 0},
      {"\x01\x07", "\xF8\xF3", 0},
      // A kashida before a letter is the tatweel; before no letter a joiner.
      {Storage("بـب"), "\xC8\xDC\xC8", 0},
      {Storage("بـ"), "\xC8\x9E", 0},
      {Storage("بـَب"), "\xC8\xDC\xF3\xC8", 0},
      // The yeh that joins the next glyph and the hamza over it.
      {Storage("مسئله"), "\xE3\xD3\xC6\xE1\xE5", 0},
      {B({yeh, 0xFD, 0x0F}), "\xC6\xDC", 0},
      {B({yeh, 0x0F, 0xFD}), "\xC6\xDC", 0},
      {B({yeh, 0x01, 0x0F}), "\xC6\xF3", 0},
      {B({yeh, 0x84}), "\xC6\x9D", 0},
      {B({yeh, 0x12}), "\xC6\xF6", 0},
      {"\x10", "\x10\x10", 0},
      {"\x13\x15", "\xF8\xF3\xF8\xF6", 0},
      {B({0x0F, 0x82}), "\xC3", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(converter.Convert(c.input, 4, c.option), c.expected) << (&c - cases);
  }
}

TEST_F(FarExports, Code4ExpandsWordGlyphsAndSubstitutes) {
  // The allah ligature is written out, unless Latin text stands near it.
  EXPECT_EQ(Run("\x1E", 4), platform::Utf8ToCp1256("الله"));
  EXPECT_EQ(Run("ab \x1E", 4).find(platform::Utf8ToCp1256("الله")), std::string::npos);
  EXPECT_EQ(Run("\t", 4), "");
  EXPECT_EQ(Run("a\rb", 4), "/Lat/a/Far/\r\n/Lat/b/Far/");
  // Keheh and the Persian yeh as the Arabic letters, only with the option 0.
  const std::string keheh = Storage("ک");
  EXPECT_EQ(Run(keheh, 4), "\xDF");
  EXPECT_NE(converter.Convert(keheh, 4, 1), "\xDF");
  EXPECT_EQ(Run(keheh, 39), "\xDF");
  EXPECT_EQ(Run(Storage("ی"), 39), "\xED");
  EXPECT_EQ(converter.Convert(keheh, 39, 1), converter.Convert(keheh, 38));
  EXPECT_EQ(Run("\xB1", 39), "\r\n");
}

}  // namespace

}  // namespace conv
