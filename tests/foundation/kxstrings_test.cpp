/*
 * Checks string helpers for copying, searching, replacing and wildcard matching, and the
 * conversion of a typed query line into the form the parser reads. Copies are new arrays owned by
 * the caller, hence the unique_ptr<char[]> around them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/kxstrings.h"

TEST(KxStrings, StrDupFindAndReplace) {
  EXPECT_EQ(KxStrDup(nullptr), nullptr);
  std::unique_ptr<char[]> empty(KxStrDup(""));
  ASSERT_TRUE(empty);
  EXPECT_STREQ(empty.get(), "");
  // The search starts at index 3, but the result still counts from the start of the string.
  EXPECT_EQ(KxFindChar("abcabc", 'c', 3), 5);
  EXPECT_EQ(KxFindChar("abc", 'x', 0), -1);
  std::unique_ptr<char[]> same(KxReplaceCharByStr("no mark", '#', "12"));
  EXPECT_STREQ(same.get(), "no mark");
  std::unique_ptr<char[]> page(KxReplaceCharByStr("page # of #", '#', "12"));
  EXPECT_STREQ(page.get(), "page 12 of #");
}

TEST(KxStrings, WildCardTable) {
  // In a pattern this byte takes exactly one character, while '*' takes none or more.
  const std::string one(1, '\x1d');
  struct Case {
    std::string text, pattern;
    bool match;
  };
  // A star may have to give up its first fit: in "abcbc" against "a*bc" the first "bc" leaves text
  // over, so the match must go on to the second.
  const Case cases[] = {
      {"abc", "a*c", true},
      {"ac", "a*c", true},
      {"abd", "a*c", false},
      {"abc", "a" + one + "c", true},
      {"ac", "a" + one + "c", false},
      {"anything", "***", true},
      {"", "*", true},
      {"", "", true},
      {"aab", "*ab", true},
      {"abcbc", "a*bc", true},
      {"abcbd", "a*bc", false},
      {"acc", "a*c", true},
      {"abc", "abcd", false},
      {"abcd", "abc", false},
      {"xaybzc", "*a*b*c", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KxMatchWildCard(c.text.c_str(), c.pattern.c_str(), true, nullptr), c.match)
        << c.text << " ~ " << c.pattern;
}

TEST(KxStrings, WildCardFoldsTheTextUnlessExact) {
  std::uint8_t fold[256];
  for (int i = 0; i < 256; ++i) fold[i] = static_cast<std::uint8_t>(i);
  fold['B'] = 'b';
  EXPECT_TRUE(KxMatchWildCard("aBc", "abc", false, fold));
  EXPECT_FALSE(KxMatchWildCard("aBc", "abc", true, fold));
}

TEST(KxStrings, QueryLineConversion) {
  // The brackets show each piece handed to the converter: words and numbers come one at a time,
  // without the signs and blanks between them.
  foundation::SetStringConverter([](std::string_view s, int code, int arg) {
    EXPECT_EQ(code, foundation::kCodeQueryFold);
    EXPECT_EQ(arg, 1);
    return "[" + std::string(s) + "]";
  });
  EXPECT_EQ(KxConvertQueryText("ab&cd 12"), "[ab]&[cd] [12]");
  EXPECT_EQ(KxConvertQueryText("!x.y"), "![x].[y]");
  // The converter outlasts the test, and would put brackets into the lines that the next one
  // expects.
  foundation::SetStringConverter(nullptr);
}

// A number word stays turned, as right-to-left text and the word index keep
// it; the number of a distance is turned back into the order the parser
// reads it in, its first digit the most significant.
TEST(KxStrings, QueryLineNumbers) {
  const struct Case {
    const char* line;
    const char* parsed;
  } cases[] = {
      {"a 123|45", "a 123|45"},
      {"a -21- b", "a -12- b"},
      {"a =5= b", "a =5= b"},
      {"a + 031 + b", "a + 130 + b"},
      {"247 -21- 1311", "247 -12- 1311"},
      {"a -21+ b", "a -21+ b"},  // no distance: the parser refuses it as typed
      {"a - b 12", "a - b 12"},
  };
  // Only a number between two equal signs is turned: "-21-" gives 12 and "+ 031 +" gives 130,
  // while "-21+" and a number with no sign after it stay as typed.
  for (const Case& c : cases) EXPECT_EQ(KxConvertQueryText(c.line), c.parsed) << c.line;
}
