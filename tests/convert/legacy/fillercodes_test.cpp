// Codes 9 and 13: a letter and a byte after it that carries no glyph of
// its own.

#include <gtest/gtest.h>

#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"

namespace conv {

namespace {

std::string Byte(unsigned char b) { return std::string(1, static_cast<char>(b)); }

TEST(FillerCodes, WordsReadThroughEachLayout) {
  LegacyConverter c;
  const std::string word = Storage("کتاب‌های فارسی");
  EXPECT_EQ(c.Run(Layout(9, word), 9), word);
  const std::string plain = Storage("کشک سیف");  // no final form of code 13's filler list
  EXPECT_EQ(c.Run(Layout(13, plain), 13), plain);
}

TEST(FillerCodes, Code9) {
  LegacyConverter c;
  const ExtEncoding& e = ExtTables(9);
  const std::string kashida = Storage("ـ"), hamzaSign = Storage("ٔ");
  ASSERT_GE(e.markCodes.size(), 15u);
  struct Case {
    std::string in, out;
  } cases[] = {
      {Byte(static_cast<unsigned char>(e.markCodes[0])), ""},
      {Byte(static_cast<unsigned char>(e.markCodes[13])), ""},
      {Byte(static_cast<unsigned char>(e.markCodes[14])), Byte(e.in[static_cast<unsigned char>(e.markCodes[14])])},
      {Byte(e.stroke) + "\x0C", kashida},  // both bytes taken
      {Byte(e.stroke) + "\x0C" + Layout(9, Storage("و")), kashida + Storage("و")},
      {Byte(e.pairCodes[0]), Byte(e.in[e.pairCodes[0]]) + hamzaSign},
      {Byte(e.pairCodes[1]), Byte(e.in[e.pairCodes[1]]) + kashida},
  };
  for (const Case& k : cases) EXPECT_EQ(c.Run(k.in, 9), k.out);
}

TEST(FillerCodes, Code13IsolatedCodeAfterAJoiningGlyphIsTheFinalForm) {
  LegacyConverter c;
  const ExtEncoding& e = ExtTables(13);
  const std::string joiner(1, e.joinNext[0]);
  const std::string beh = Storage("ع"), finalBeh = Storage("بع").substr(1);
  ASSERT_NE(beh, finalBeh);
  EXPECT_EQ(c.Run(Layout(13, joiner + beh), 13), joiner + finalBeh);
  EXPECT_EQ(c.Run(Layout(13, beh), 13), beh);  // nothing before
  EXPECT_EQ(c.Run(Layout(13, Storage(" ") + beh), 13), Storage(" ") + beh);
  // Only the first 22 joining glyphs count.
  ASSERT_GT(e.joinNext.size(), 22u);
  const std::string late(1, e.joinNext[22]);
  EXPECT_EQ(c.Run(Layout(13, late + beh), 13), late + beh);
}

TEST(FillerCodes, Code13FinalLetterTakesItsFillerAsASign) {
  LegacyConverter c;
  const std::string finalAlef = Storage("با").substr(1), finalHeh = Storage("به").substr(1);
  const std::string fatha = Storage("َ"), hamzaSign = Storage("ٔ");
  const std::string filler = "x";
  // The filler is taken unread; the letter's group gives the sign.
  EXPECT_EQ(c.Run(Layout(13, finalAlef) + filler, 13), finalAlef + fatha);
  EXPECT_EQ(c.Run(Layout(13, finalHeh) + filler + Layout(13, Storage("ک")), 13), finalHeh + hamzaSign + Storage("ک"));
  // As the last byte of the text the letter takes only itself.
  EXPECT_EQ(c.Run(Layout(13, finalAlef), 13), finalAlef + fatha);
  // The alternate codes: the final alef and a kashida, the filler taken.
  const std::string alt = Byte(ExtTables(13).alternates[0]);
  EXPECT_EQ(c.Run(alt + filler, 13), finalAlef + Storage("ـ"));
}

TEST(FillerCodes, Code13SignGroups) {
  LegacyConverter c;
  struct Case {
    const char* finalWord;  // the letter's final form is the last glyph
    const char* sign;
  } cases[] = {{"بذ", "ِ"}, {"بز", "ُ"}, {"بژ", "ّ"}, {"بب", "ْ"}, {"بن", "ٔ"}};
  for (const Case& k : cases) {
    const std::string letter = Storage(k.finalWord).substr(1);
    EXPECT_EQ(c.Run(Layout(13, letter) + "x", 13), letter + Storage(k.sign)) << k.finalWord;
  }
}

}  // namespace

}  // namespace conv
