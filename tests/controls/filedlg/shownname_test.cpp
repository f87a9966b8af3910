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

TEST(ShownNameTest, PersianNamesAreJoinedAndDrawnFromTheRight) {
  const auto shown = ShowName("کتاب.txt");
  EXPECT_TRUE(shown.rightToLeft);
  std::string expected = foundation::ScreenGlyphsFromUtf8("کتاب.txt");
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(shown.glyphs, expected);
  // The Latin run reads left to right at the left end.
  EXPECT_EQ(shown.glyphs.substr(0, 4), "txt.");
  const auto odd = ShowName("کتاب\xff");
  EXPECT_TRUE(odd.rightToLeft);
  EXPECT_NE(odd.glyphs.find('?'), std::string::npos);
}
