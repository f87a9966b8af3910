// Codes 21, 27, 29, 33, 35: unshaped letters take their forms from the
// byte before and the byte after.

#include <gtest/gtest.h>

#include "convert/legacy/legacy_test_helpers.h"
#include "convert/legacy/zartables.h"

namespace {

// Glyph text as the unshaped codes these converters read.
std::string Unshaped(std::string_view glyphs) {
  std::string out;
  for (const char g : glyphs) out += ZarPlainLayout().toPlain[static_cast<unsigned char>(g)];
  return out;
}

TEST(FormCodes, WordsTakeTheirFormsBackWithEveryCode) {
  LegacyConverter c;
  for (const char* utf8 : {"کتاب فارسی", "عین غین", "بیست و یک"}) {
    const std::string text = Storage(utf8);
    for (int code : {21, 27, 29, 33, 35}) EXPECT_EQ(c.Run(Unshaped(text), code), text) << code << utf8;
  }
}

TEST(FormCodes, RulesOfTheirOwn) {
  LegacyConverter c;
  const std::string lamAlef = Unshaped(Storage("ل")) + Unshaped(Storage("ا"));
  // Code 27 joins lam and alef; code 21 shapes them as two letters.
  EXPECT_EQ(c.Run(lamAlef, 27), Storage("لا"));
  EXPECT_EQ(c.Run(lamAlef, 21).size(), 2u);
  // Codes 29, 33, 35: yeh and the hamza sign are the yeh with hamza; the
  // sign and a free code give nothing.
  const std::string yeh = Unshaped(Storage("ی"));
  const int sign = ZarPlainLayout().hamzaSign, free = static_cast<unsigned char>(ZarPlainLayout().spare[0]);
  for (int code : {29, 33, 35}) {
    EXPECT_EQ(c.Run(yeh + B({sign}), code), Storage("ئ")) << code;
    EXPECT_EQ(c.Run(B({free}), code), "") << code;
  }
  // Code 33: sad is a base and a stroke, the joined base after a joining letter.
  const std::string sad = Unshaped(Storage("ص")), beh = Unshaped(Storage("ب"));
  EXPECT_EQ(c.Run(sad, 33), Storage("ص") + Storage("ـ"));
  EXPECT_EQ(c.Run(beh + sad, 33), Storage("بص").substr(0, 1) + Storage("صص").substr(0, 1) + Storage("ـ"));
}

}  // namespace
