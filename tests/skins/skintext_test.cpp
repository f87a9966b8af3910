// Interface texts as screen glyphs: each language keeps its own digits.
#include <gtest/gtest.h>

#include "foundation/glyphconvert.h"
#include "skins/skintext.h"

namespace {

std::string Arabic(char digit) { return std::string(1, static_cast<char>(glyph::ArabicDigitScreenByte(digit))); }

TEST(SkinText, EachLanguageDrawsItsOwnDigits) {
  struct Case {
    const char* utf8;
    int language;
    std::string glyphs;  // from the start of the line: numbers read from their right end
  };
  const Case cases[] = {
      // Persian digits draw as the ASCII bytes, in every language's text.
      {"۴۵۶", 0, "654"},
      {"١٣", 0, "31"},
      // Arabic text: ٢ ٤ ٥ ٦ take their own shapes, the others look alike.
      {"٤٥٦", 1, Arabic('6') + Arabic('5') + Arabic('4')},
      {"١٢٣٠", 1, "03" + Arabic('2') + "1"},
      {"۴", 1, Arabic('4')},
      // A number inside a Latin run keeps its ASCII digits.
      {"F4", 1, "4F"},
      {"x25", 1, "52x"},
      // English keeps ASCII.
      {"456", 2, "456"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(skins::LineGlyphs(c.utf8, foundation::kAllLanguages[c.language]), c.glyphs)
        << c.utf8 << " in language " << c.language;
}

}  // namespace
