// The build's reader of the interface tables: what it refuses, and how each
// kind of entry is written for the screen or the printer.
#include <gtest/gtest.h>

#include <algorithm>

#include "convert/kxconvrt.h"
#include "foundation/glyphtext.h"
#include "foundation/fontsample.h"
#include "shell/texts.h"
#include "stringtable.h"

namespace {

using stringgen::ConvertEntry;
using stringgen::ParseTable;

std::string AllEntries(int skip = -1) {
  std::string text = "# a comment\n\n";
  for (int entry : stringgen::Entries())
    if (entry != skip) text += std::to_string(entry) + "\tx\n";
  return text;
}

TEST(StringTable, ATableMustHoldEveryEntryOnce) {
  EXPECT_TRUE(ParseTable(AllEntries()).problems.empty());
  const auto missing = ParseTable(AllEntries(208)).problems;
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], "entry 208 is missing");
  const auto twice = ParseTable(AllEntries() + "25\ty\n").problems;
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_NE(twice[0].find("entry 25 is given twice"), std::string::npos);
  for (const char* bad : {"50\tnot an entry\n", "twenty-five\tx\n", "25 x\n", "\tx\n"}) {
    const auto problems = ParseTable(AllEntries() + bad).problems;
    EXPECT_EQ(problems.size(), 1u) << bad;
  }
  // Line ends and a carriage return before them are not text.
  EXPECT_EQ(ParseTable("23\tab\r\n").texts.at(23), "ab");
  EXPECT_EQ(ParseTable("48\t{CR}{LF}x ").texts.at(48), "\r\nx ");
}

// The made table has a place for every entry a table must hold: one past
// its end would be read by the program as no text at all.
TEST(StringTable, TheMadeTableHoldsEveryEntry) {
  for (int entry : stringgen::Entries()) EXPECT_LT(entry, stringgen::kEntryCount) << entry;
  EXPECT_EQ(stringgen::kEntryCount, shell::texts::kEntryCount);
}

TEST(StringTable, WhatCannotBeWrittenIsRefused) {
  std::string error;
  // Latin letters in a Persian message: its fonts draw none.
  EXPECT_FALSE(ConvertEntry(23, "صفحه X", foundation::Language::Persian, error));
  EXPECT_FALSE(error.empty());
  // A character the glyph encoding has no glyph for.
  EXPECT_FALSE(ConvertEntry(23, "صفحه é", foundation::Language::Arabic, error));
  // English is plain ASCII.
  EXPECT_FALSE(ConvertEntry(25, "Sortie é", foundation::Language::English, error));
  // A tooltip's key segment is drawn in the English font.
  EXPECT_FALSE(ConvertEntry(25, "\\(کلید)\\خروج", foundation::Language::Persian, error));
}

TEST(StringTable, EachKindIsWrittenForItsReader) {
  std::string error;
  // A message: screen glyphs in line order, "%s" kept for the program.
  const auto line = ConvertEntry(10, "واژه: %s", foundation::Language::Persian, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(*line, foundation::ScreenGlyphsFromUtf8("واژه: ") + "%s");
  // A tooltip: the key, a blank, then the words in drawing order.
  const auto tip = ConvertEntry(25, "\\(Alt+X)\\خروج", foundation::Language::Persian, error);
  ASSERT_TRUE(tip) << error;
  std::string words = foundation::ScreenGlyphsFromUtf8("خروج");
  std::reverse(words.begin(), words.end());
  EXPECT_EQ(*tip, "\\(Alt+X) \\" + words);
  // The page word: storage glyphs, as the library's captions hold them.
  EXPECT_EQ(ConvertEntry(24, "صفحه", foundation::Language::English, error), glyph::Utf8ToGlyphs("صفحه").glyphs);
  // Print markup passes; the words between become print glyphs.
  const auto print = ConvertEntry(49, "\\rm10@ساعت: ", foundation::Language::Persian, error);
  ASSERT_TRUE(print) << error;
  EXPECT_EQ(print->rfind("\\rm10@", 0), 0u);
  EXPECT_EQ(print->substr(6), KxConverter::Program().Convert(glyph::Utf8ToGlyphs("ساعت: ").glyphs, 46, 0, 1));
  // Arabic digits take their Arabic shapes on screen.
  const auto arabic = ConvertEntry(23, "٦", foundation::Language::Arabic, error);
  const auto persian = ConvertEntry(23, "۶", foundation::Language::Persian, error);
  ASSERT_TRUE(arabic && persian);
  EXPECT_NE(*arabic, *persian);
}

}  // namespace
