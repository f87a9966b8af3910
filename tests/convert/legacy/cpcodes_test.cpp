// Codes 0, 2, 81, 85 (code page 1256 text) on real text.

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

}  // namespace
