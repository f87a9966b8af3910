// The language-marked exports 11 and 37 on real text.

#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvcodetable.h"
#include "convert/legacy/kxconvfile.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/glyphtext.h"
#include "platform/codepage.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace {


struct FarExports : ::testing::Test {
  FarExports() : converter(table), file(converter) { RegisterLegacyConverters(table); }
  std::string Run(std::string_view text, int code) { return converter.Convert(text, code); }
  KxConvCodeTable table;
  KxConverter converter;
  KxConvFile file;
};

TEST_F(FarExports, LatinRunsAndJoinedLetters) {
  for (int code : {11, 37}) {
    SCOPED_TRACE(code);
    // A Latin word with the spaces after it: the spaces follow the marker.
    EXPECT_EQ(Run("olleh  ", code), "/Lat/olleh/Far/  ");
    // Digits and punctuation alone go through the table.
    EXPECT_EQ(Run("12.5", code), "12.5");
    // An initial ain joins the next letter: its byte and the suffix; a
    // medial one joins both sides (code 37 marks that with a byte the code
    // page gives no glyph; 0x8D is its tcheh).
    const std::string word = Storage("ععع");
    const std::string out = Run(word, code);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[1], '\x9F');
    EXPECT_EQ(out[3], code == 37 ? '\x8F' : '\x8D');
    EXPECT_EQ(out[0], out[2]);  // one code page byte for every form
    // The kashida and the non-joiner are the suffix alone.
    EXPECT_EQ(Run(Storage("ـ"), code), "\x9F");
  }
  EXPECT_EQ(Run("\xB1", 11), "\r\n");
  EXPECT_NE(Run("\xB1", 37), "\r\n");
  std::string saved;
  ASSERT_EQ(file.ConvertToBytes(Storage("سلام"), saved, 11), ConvFileStatus::Ok);
  EXPECT_EQ(saved.substr(0, 5), "/Far/");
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
