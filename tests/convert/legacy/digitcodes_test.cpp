// Codes 10, 36, 72: digit runs, brackets and the codes of their layouts,
// each step reached by a case.

#include <gtest/gtest.h>

#include <string>

#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

struct DigitCodes : ::testing::Test {
  std::string Run(std::string_view text, int code) { return c.Run(text, code); }
  LegacyConverter c;
};

TEST_F(DigitCodes, DigitRunsAndBrackets) {
  for (int code : {10, 36, 72}) {
    SCOPED_TRACE(code);
    const std::string beh = Layout(code, Storage("ب"));
    EXPECT_EQ(Run("2005" + beh, code), "5002" + Storage("ب"));
    // The space after the last digit is given back.
    EXPECT_EQ(Run("12 " + beh, code), "21 " + Storage("ب"));
    // "2nd" and "12 a" are Latin words: their digits are written as they stand.
    EXPECT_EQ(Run("2nd", code), "2nd");
    EXPECT_EQ(Run("12 a", code), "12 a");
    // A bracket next to Latin text takes its partner; beside a glyph it stays.
    EXPECT_EQ(Run("ab(", code), "ab)");
    EXPECT_EQ(Run(")ab", code), "(ab");
    EXPECT_EQ(Run(beh + "(" + beh, code), Storage("ب") + "(" + Storage("ب"));
    // An opening bracket at the start looks backwards over nothing.
    EXPECT_EQ(Run("(ab", code), "(ab");
  }
}

TEST_F(DigitCodes, Code36) {
  const ExtEncoding& e = ExtTables(36);
  const std::string guillemets = Layout(36, "\xD8\xD9"), kashida = Storage("ـ");
  struct Case {
    std::string input, expected;
  } cases[] = {
      {"ab" + guillemets.substr(0, 1), "ab\xD9"},
      {guillemets.substr(0, 1) + Layout(36, Storage("ب")), "\xD8" + Storage("ب")},
      {B({0x90, 0x80}), kashida + std::string(1, static_cast<char>(e.in[0x80]))},
      {B({0xA0, 'a'}), "a"},
      {B({e.alternates[0]}), kashida + Storage("با").substr(1)},
      {B({e.alternates[2]}), kashida + Storage("بأ").substr(1)},
  };
  for (const Case& k : cases) EXPECT_EQ(Run(k.input, 36), k.expected) << (&k - cases);
}

TEST_F(DigitCodes, Code10) {
  const ExtEncoding& e = ExtTables(10);
  const std::string hamza = Storage("\u0654"), yeh = Storage("ی"), beh = Storage("ب");
  const unsigned char mark = e.out[static_cast<unsigned char>(hamza[0])];
  const std::string lamHeh = Storage("سله").substr(1), hehHamza = Storage("بهٔ").substr(1);
  struct Case {
    std::string input, expected;
  } cases[] = {
      // The sign before its letter follows it in storage text.
      {B({mark}) + Layout(10, yeh), yeh + hamza},
      {B({0xFD}) + Layout(10, yeh) + "a", yeh + hamza + "a"},
      // Before another glyph the sign alone; before ASCII nothing.
      {B({mark}) + Layout(10, beh), hamza + beh},
      {B({mark, 'a'}), "a"},
      {B({e.pairCodes[0]}), lamHeh},
      {B({e.alternates[0]}), Storage("سـ")},
      {B({0xFE}), hehHamza},
      {B({0xFF}), Storage("هٔ")},
      // Three glyphs: the third that of the two-glyph code of the same index.
      {Layout(10, B({0xB5})), Storage("للله").substr(1)},
      {Layout(10, B({0xB7})), Storage("سلهم").substr(1)},
      {Layout(10, B({0xBA})), Storage("بسـ")},
  };
  for (const Case& k : cases) EXPECT_EQ(Run(k.input, 10), k.expected) << (&k - cases);
}

TEST_F(DigitCodes, Code72) {
  const std::string kashida = Storage("ـ");
  EXPECT_EQ(Run(B({0x90, 0x89}), 72).substr(0, kashida.size()), kashida);
  EXPECT_EQ(Run(B({0x90, 0x88}), 72), Run(B({0x88}), 72));  // not above 0x88
  EXPECT_EQ(Run(B({0xA0}), 72), "");
  EXPECT_EQ(Run(B({0xF0}), 72), Storage("بهٔ").substr(1));
  EXPECT_EQ(Run(B({0x8A}), 72), Storage("سلـ").substr(1));
}

}  // namespace

}  // namespace conv
