// Codes 0, 2, 81, 85 (code page 1256 text) and 10, 36, 72 (digit runs and
// brackets) on real text.

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvcodetable.h"
#include "convert/kxconvrt.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtext.h"
#include "platform/codepage.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace {


struct CpCodes : ::testing::Test {
  CpCodes() : converter(table) { RegisterLegacyConverters(table); }
  std::string Run(std::string_view text, int code) { return converter.Convert(text, code); }
  KxConvCodeTable table;
  KxConverter converter;
};

TEST_F(CpCodes, CodePageTextWithTheDifferencesOfEachCode) {
  const std::string salam = platform::Utf8ToCp1256("سلام");
  for (int code : {0, 2, 81, 85}) EXPECT_EQ(Run(salam, code), Storage("سلام")) << code;
  // Code 0 drops the marks; code 1 keeps them.
  const std::string marked = platform::Utf8ToCp1256("بَ");
  EXPECT_EQ(Run(marked, 0), Storage("ب"));
  EXPECT_EQ(Run(marked, 1), Storage("بَ"));
  // Code 2 has no digit runs; code 0 reverses them.
  EXPECT_EQ(Run("1378 \xC8", 2), "1378 " + Storage("ب"));
  EXPECT_EQ(Run("1378 \xC8", 0), "8731 " + Storage("ب"));
  // Lam with an alef with hamza: one glyph in codes 2 and 85 only.
  EXPECT_EQ(Run("\xE1\xC3", 2), Storage("لا"));
  EXPECT_EQ(Run("\xE1\xC3", 85), Storage("لا"));
  EXPECT_NE(Run("\xE1\xC3", 81), Storage("لا"));
  for (int code : {81, 85}) {
    EXPECT_EQ(Run("\t\x7F\xFE", code), "   ") << code;
  }
}

TEST_F(CpCodes, DigitRunsAndBrackets) {
  for (int code : {10, 36, 72}) {
    SCOPED_TRACE(code);
    const ExtEncoding& e = ExtTables(code);
    const std::string beh(1, static_cast<char>(e.out[static_cast<unsigned char>(Storage("ب")[0])]));
    EXPECT_EQ(Run("2005" + beh, code), "5002" + Storage("ب"));
    // "2nd" is a Latin word: its digit is written as it stands.
    EXPECT_EQ(Run("2nd", code), "2nd");
    // A bracket next to Latin text takes its partner; beside a glyph it stays.
    EXPECT_EQ(Run("ab(", code), "ab)");
    EXPECT_EQ(Run(")ab", code), "(ab");
    EXPECT_EQ(Run(beh + "(" + beh, code), Storage("ب") + "(" + Storage("ب"));
  }
  // 0x90 before a glyph is the kashida; at the end nothing (codes 36, 72).
  for (int code : {36, 72}) {
    EXPECT_EQ(Run("\x90\xC8", code).substr(0, 1), Storage("ـ")) << code;
    EXPECT_EQ(Run("\x90", code), "") << code;
  }
}

}  // namespace
