#include <gtest/gtest.h>

#include <string>

#include "convert/kxconvrt.h"
#include "glyphtext_test_helpers.h"

namespace conv {

namespace {

std::string Paste(const std::string& utf8, int language = 0) {
  return KxConverter::Program().Convert(Utf8ToCp1256(utf8), 1, language);
}

}  // namespace

TEST(Code1, ShapesAsTheEncodingDoes) {
  const struct {
    const char* utf8;
    int language;
  } cases[] = {
      {"سلام", 0},  {"الإسلام", 1}, {"لأن", 1}, {"مسئله", 0}, {"تلفن 021", 0}, {"سال 12/3", 0},
      {"(الف)", 0}, {"«نه»", 0},    {"عيد", 1}, {"شيء", 1},   {"فى", 1},       {"می‌روم", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Paste(c.utf8, c.language), Storage(c.utf8)) << c.utf8;
}

TEST(Code1, DroppedBytesStillShapeTheirNeighbours) {
  // The right-to-left mark breaks nothing and is not written.
  EXPECT_EQ(Paste("ب\u200Fب"), Storage("ب") + Storage("ب"));
}

TEST(Code1, APasteKeepsTheKashidasTheTextHolds) {
  // The notes hold a kashida (the keyboard types one): it stays a letter
  // of the text and joins its neighbours.
  const struct {
    const char* utf8;
    int language;
  } cases[] = {
      {"هـ", 0},           // the year of the hijra
      {"سال 1402 هـ", 0},  // after a number
      {"بـــسم", 0},       // drawn out
      {"بـب", 1},          // between two letters
      {"ـ", 0},            // alone
      {"كتـاب", 1},        // before an alef
      {"عـلى", 1},         // after ain, which takes four forms
      {"«هـ»", 0},         // beside a guillemet
  };
  for (const auto& c : cases) EXPECT_EQ(Paste(c.utf8, c.language), Storage(c.utf8)) << c.utf8;
}

TEST(Code1, ShaddaWithAVowelIsOneGlyph) {
  const std::string shaddaFatha = Paste("\u0651\u064E");
  EXPECT_EQ(shaddaFatha.size(), 1u);
  // In either order of the two marks (Unicode's canonical order puts the
  // vowel first).
  EXPECT_EQ(Paste("ب\u0651\u064E", 1), Storage("ب\u0651\u064E"));
  EXPECT_EQ(Paste("ب\u064E\u0651", 1), Storage("ب\u0651\u064E"));
}

TEST(Code1, DigitRunsAndLatinWords) {
  // Digits with the signs between them are reversed; what follows the last
  // digit is given back.
  EXPECT_EQ(Paste("ب 12 ب"), Storage("ب") + " 21 " + Storage("ب"));
  EXPECT_EQ(Paste("12/3"), "3/21");
  // Two numbers with a blank or a bracket between them are two numbers,
  // each reversed on its own, as right-to-left text reads them.
  EXPECT_EQ(Paste("\u062A 021 5555"), Storage("\u062A") + " 120 5555");
  EXPECT_EQ(Paste("[1] 2"), "]1[ 2");
  // A digit run that turns into a Latin word is not a number.
  EXPECT_EQ(Paste("2nd"), "2nd");
  EXPECT_EQ(Paste("2nd 45"), "2nd 45");
  EXPECT_EQ(Paste("2nd \u0628 45"), "2nd " + Storage("ب") + " 54");
}

TEST(Code1, NeighboursAreTestedOverAllTheMarksOfALetter) {
  const std::string behJoining = Storage("بب").substr(0, 1), behFree = Storage("ب");
  const std::string fatha = Storage("\u064E"), damma = Storage("\u064F"), sukun = Storage("\u0652");
  const struct {
    const char* utf8;
    std::string expected;
  } cases[] = {
      {"بَب", behJoining + fatha + behFree},
      {"بَُب", behJoining + fatha + damma + behFree},
      // However many marks a letter carries, the letters around it join.
      {"بَُْب", behJoining + fatha + damma + sukun + behFree},
      {"بًٌٍَُِْب", behJoining + Storage("\u064B\u064C\u064D\u064E\u064F\u0650\u0652") + behFree},
      // Heh, ain and the yehs take four forms, the others two.
      {"بهب", Storage("بهب")},
      {"عبع", Storage("عبع")},
      {"مدرسة", Storage("مدرسة")},
      // Tah has one glyph whatever joins it.
      {"بطب", Storage("بطب")},
  };
  for (const auto& c : cases) EXPECT_EQ(Paste(c.utf8, 1), c.expected) << c.utf8;
}

TEST(Code1, LamAlefAndTheAlefsWithAHamza) {
  // Lam and alef are one glyph and both bytes are taken; lam and an alef
  // with a hamza are the connecting lam and the final alef.
  EXPECT_EQ(Paste("لا"), Storage("لا"));
  EXPECT_EQ(Storage("لا").size(), 1u);
  EXPECT_EQ(Paste("لأ", 1), Storage("لب").substr(0, 1) + Storage("بأ").substr(1));
  // A lam at the end of the text stands alone.
  EXPECT_EQ(Paste("بل"), Storage("بل"));
}

}  // namespace conv
