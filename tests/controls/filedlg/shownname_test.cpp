// How names read from disk are shown: Latin in the English fonts, Arabic
// script joined and in order, anything unshowable as the replacement mark.
#include "controls/filedlg/shownname.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/fontsample.h"

using controls::ShowName;

TEST(ShownNameTest, LatinNamesStayAsTheyAre) {
  const auto shown = ShowName("notes.2024.txt");
  EXPECT_FALSE(shown.rightToLeft);
  EXPECT_EQ(shown.glyphs, "notes.2024.txt");
}

TEST(ShownNameTest, BytesThatAreNoTextShowAsTheMark) {
  struct Case {
    std::string bytes, shown;
  } cases[] = {
      {"bad\xff.txt", "bad?.txt"},
      {"tab\there", "tab?here"},
      {"\xc3\xa9t\xc3\xa9", "?t?"},
      {"\xe2\x82", "??"},
      {"x\xed\xa0\x80y", "x???y"},  // a surrogate is no character
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShowName(c.bytes).glyphs, c.shown) << c.bytes;
}

TEST(ShownNameTest, PersianNamesAreJoinedAndTheirLatinWordsStayInOrder) {
  const auto shown = ShowName("کتاب 2.txt");
  ASSERT_TRUE(shown.rightToLeft);
  ASSERT_EQ(shown.runs.size(), 2u);
  // Drawn from the left: the Latin word, then the Persian part shaped from
  // the right.
  EXPECT_EQ(shown.runs[0].glyphs, "2.txt");
  EXPECT_TRUE(shown.runs[0].latin);
  std::string persian = foundation::ScreenGlyphsFromUtf8("کتاب ");
  std::reverse(persian.begin(), persian.end());
  EXPECT_EQ(shown.runs[1].glyphs, persian);
  EXPECT_FALSE(shown.runs[1].latin);
  const auto two = ShowName("notes یادداشت.txt");
  ASSERT_EQ(two.runs.size(), 3u) << "txt, the Persian word, notes";
  EXPECT_EQ(two.runs[0].glyphs, "txt");
  EXPECT_EQ(two.runs[2].glyphs, "notes");
  const auto odd = ShowName("کتاب\xff");
  EXPECT_TRUE(odd.rightToLeft);
  EXPECT_NE(odd.glyphs.find('?'), std::string::npos);
}

TEST(ShownNameTest, ALatinPhraseInsideAnArabicScriptNameIsOneRunInItsOrder) {
  // As the edits and the library's text lay it out: from the first to the
  // last Latin letter or digit, the blanks between kept.
  const auto shown = ShowName("ملف My Notes.txt");
  ASSERT_TRUE(shown.rightToLeft);
  ASSERT_EQ(shown.runs.size(), 2u);
  EXPECT_EQ(shown.runs[0].glyphs, "My Notes.txt");
  EXPECT_TRUE(shown.runs[0].latin);
  EXPECT_FALSE(shown.runs[1].latin);
  const auto two = ShowName("دفتر draft و v2 نهایی");
  ASSERT_EQ(two.runs.size(), 5u) << "the Latin runs apart where an Arabic letter stands between";
  EXPECT_EQ(two.runs[1].glyphs, "v2");
  EXPECT_EQ(two.runs[3].glyphs, "draft");
}

TEST(ShownNameTest, ANameInAMessageStandsBetweenIsolatesAndEndsWhereItEnds) {
  EXPECT_EQ(controls::IsolatedName("c.txt"), "\u2068c.txt\u2069");
  // A direction mark or an isolate of the name's own cannot end it early.
  EXPECT_EQ(controls::IsolatedName("a\u2069b\u202Ec"), "\u2068a?b?c\u2069");
  EXPECT_EQ(controls::IsolatedName("bad\xff\t"), "\u2068bad??\u2069");
}
