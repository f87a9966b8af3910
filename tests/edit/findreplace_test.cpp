// Find, replace and replace-all in a real editor window: matches of letters
// whatever their joined form, replacements that join their neighbours,
// matches that do not overlap, and the rectangle found text keeps out of.
#include <gtest/gtest.h>

#include <string>

#include "editortestsupport.h"

namespace {

using edit::test::EditorTest;

struct FindCase {
  const char* what;
  std::string text;
  std::string find;
  int caret;
  bool wrap;
  int start, end;  // the selection found; -1 none
};

}  // namespace

TEST_F(EditorTest, FindTable) {
  const std::string word = conv::Storage("دست ");  // typed in a find box: its teh free
  const std::string longer = conv::Storage("دستها را دیدم ");
  const std::string found = word.substr(0, 3);
  const FindCase cases[] = {
      {"a match after the caret", "one two one", "one", 1, false, 8, 11},
      {"a match at the caret counts", "one two one", "one", 0, false, 0, 3},
      {"without wrap nothing before the caret", "one two one", "two", 8, false, -1, -1},
      {"with wrap from the start", "one two one", "two", 8, true, 4, 7},
      {"case stays exact", "One", "one", 0, true, -1, -1},
      {"a letter joined on is the same letter", longer, found, 0, false, 0, 3},
      {"and the other way round", word, longer.substr(0, 3), 0, false, 0, 3},
  };
  for (const FindCase& c : cases) {
    Show({});
    Put(c.text);
    KxEditor& e = *Editor();
    e.SelectAll();
    Press(platform::VK_HOME, false, true);
    for (int i = 0; i < c.caret; ++i) Press(platform::VK_LEFT);
    const std::size_t events = log.events.size();
    const int result = e.Find(c.find.c_str(), c.wrap);
    EXPECT_EQ(result, c.start >= 0 ? 1 : 0) << c.what;
    if (c.start >= 0) {
      EXPECT_EQ(e.SelStart(), c.start) << c.what;
      EXPECT_EQ(e.SelEnd(), c.end) << c.what;
      EXPECT_EQ(e.Caret().bufPtr, c.end) << c.what;
    }
    EXPECT_EQ(log.events.size(), events) << c.what << ": find reports nothing";
  }
}

TEST_F(EditorTest, FindAgainContinuesAfterThePreviousMatch) {
  Show({});
  Put("ab ab ab");
  KxEditor& e = *Editor();
  Press(platform::VK_HOME, false, true);
  ASSERT_EQ(e.Find("ab", false), 1);
  ASSERT_EQ(e.Find("ab", false), 1);
  EXPECT_EQ(e.SelStart(), 3);
  ASSERT_EQ(e.Find("ab", false), 1);
  EXPECT_EQ(e.Find("ab", false), 0);
  EXPECT_EQ(e.Find("", true), 0);
}

TEST_F(EditorTest, ReplaceNeedsTheSearchTextSelected) {
  Show({});
  Put("one two");
  KxEditor& e = *Editor();
  Press(platform::VK_HOME, false, true);
  Presses(platform::VK_LEFT, 3, true);
  EXPECT_EQ(e.Replace("two", "2"), 0);
  EXPECT_EQ(Text(), "one two");
  ASSERT_EQ(e.Find("two", true), 1);
  EXPECT_EQ(e.Replace("two", "three"), 1);
  EXPECT_EQ(Text(), "one three");
  EXPECT_EQ(e.Caret().bufPtr, 9);
  EXPECT_TRUE(e.GetModify());
}

TEST_F(EditorTest, AReplacementJoinsTheLettersAroundIt) {
  Show({});
  Put(conv::Storage("دستها را دیدم "));
  KxEditor& e = *Editor();
  Press(platform::VK_HOME, false, true);
  const std::string find = conv::Storage("دست "), with = conv::Storage("کتاب ");
  ASSERT_EQ(e.Find(find.substr(0, 3).c_str(), false), 1);
  ASSERT_EQ(e.Replace(find.substr(0, 3).c_str(), with.substr(0, 4).c_str()), 1);
  EXPECT_EQ(Text(), conv::Storage("کتابها را دیدم "));
  // A letter that joins on: "بست" in place of "دست" joins the heh after it.
  Put(conv::Storage("دستها "));
  EXPECT_EQ(e.ReplaceAll(find.substr(0, 3).c_str(), conv::Storage("بست ").substr(0, 3).c_str()), 1);
  EXPECT_EQ(Text(), conv::Storage("بستها "));
}

TEST_F(EditorTest, ReplaceAllMatchesDoNotOverlap) {
  Show({});
  Put("aaa");
  KxEditor& e = *Editor();
  EXPECT_EQ(e.ReplaceAll("aa", "a"), 1);
  EXPECT_EQ(Text(), "aa");
  Put("x ab ab ab");
  Press(platform::VK_END, false, true);
  EXPECT_EQ(e.ReplaceAll("ab", "abab"), 3);  // the replacement is never searched again
  EXPECT_EQ(Text(), "x abab abab abab");
  EXPECT_EQ(e.Caret().bufPtr, 16);
  EXPECT_EQ(e.ReplaceAll("zz", "y"), 0);
}

// Replacements that would take the text past its scope are refused whole,
// and the answer tells a refusal from a text that is not there.
TEST_F(EditorTest, ReplaceAllBeyondTheScopeIsRefusedAndSaysSo) {
  Show({});
  Put("ab ab");
  KxEditor& e = *Editor();
  ASSERT_EQ(e.SetBufferScope(9), 1);
  EXPECT_EQ(e.ReplaceAll("ab", "abcd"), KxEditor::kReplaceRefused);
  EXPECT_EQ(Text(), "ab ab");
  EXPECT_EQ(e.ReplaceAll("ab", "abc"), 2);  // 7 bytes and the NUL fit in 9
  EXPECT_EQ(Text(), "abc abc");
  EXPECT_EQ(e.ReplaceAll("zz", "y"), 0);
}

TEST_F(EditorTest, TheAvoidRectangleIsMeasuredLikeWithLike) {
  Show({});
  KxEditor& e = *Editor();
  // Wide and low: fits the text area, though wider than the text is high.
  EXPECT_EQ(e.SetAvoidRect({0, 0, e.XSize() - 10, 20}), 1);
  EXPECT_EQ(e.SetAvoidRect({0, 0, e.XSize(), 20}), 0);
  EXPECT_EQ(e.SetAvoidRect({0, 0, 20, e.YSize() - e.LineHeight()}), 0);
  EXPECT_EQ(e.SetAvoidRect({0, 0, 0, 0}), 1);
}

TEST_F(EditorTest, FoundTextIsKeptOutOfTheAvoidRectangle) {
  Show({});
  std::string text;
  for (int i = 0; i < 30; ++i) text += (i == 20 ? "target\r\n" : "line\r\n");
  Put(text);
  KxEditor& e = *Editor();
  Press(platform::VK_HOME, false, true);
  // The lower half of the text area is covered (a dialog over it).
  const int half = e.YSize() / 2;
  ASSERT_EQ(e.SetAvoidRect({0, half, e.XSize() - 1, e.YSize() - e.LineHeight() - 1}), 1);
  ASSERT_EQ(e.Find("target", false), 1);
  const int y = (e.Caret().lineNo - e.StartLine()) * e.LineHeight();
  EXPECT_TRUE(y + e.LineHeight() <= half || y >= e.YSize() - e.LineHeight() - 1) << y;
}
