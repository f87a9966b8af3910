// One key's edit, gathered apart: whatever order its bytes are set,
// inserted and erased in (positions of the text as the edit leaves it), the
// one splice gives the text those steps give one after the other, and it
// spans no more than the bytes they touched.
#include "edit/editor/keyedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
  enum { Set, Insert, Erase } what;
  int pos;
  std::string bytes;  // Set: its first byte; Erase: as many bytes as go
};

struct Case {
  const char* what;
  int at;
  std::vector<Step> steps;
  std::string expected;
  int from, to;  // the splice
};

}  // namespace

TEST(KeyEdit, OneSpliceGivesTheTextOfItsStepsAndSpansWhatTheyTouched) {
  const std::string text = "abcdefgh";
  const Case cases[] = {
      {"a glyph typed with its neighbours' new forms",
       4,
       {{Step::Set, 3, "D"}, {Step::Set, 4, "E"}, {Step::Insert, 4, "x"}},
       "abcDxEfgh",
       3,
       5},
      {"the letter under two marks, further back", 6, {{Step::Set, 3, "D"}, {Step::Insert, 6, "x"}}, "abcDefxgh", 3, 6},
      {"a word's end after the glyph typed",
       4,
       {{Step::Insert, 4, "x"}, {Step::Set, 4, "X"}, {Step::Set, 2, "C"}},
       "abCdXefgh",
       2,
       4},
      {"set behind what was put in", 2, {{Step::Insert, 2, "xy"}, {Step::Set, 6, "F"}}, "abxycdFfgh", 2, 5},
      {"Backspace, then the word before ends",
       5,
       {{Step::Set, 6, "G"}, {Step::Erase, 4, "ef"}, {Step::Set, 3, "D"}},
       "abcDGh",
       3,
       7},
      {"at the text's ends", 0, {{Step::Insert, 0, "x"}, {Step::Set, 8, "H"}}, "xabcdefgH", 0, 8},
      {"outside the text nothing",
       8,
       {{Step::Set, 8, "z"}, {Step::Set, -1, "z"}, {Step::Erase, 7, "gh"}},
       "abcdefgh",
       8,
       8},
      {"a byte set as it was", 3, {{Step::Set, 3, "d"}}, "abcdefgh", 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit::KeyEdit edit(text, c.at);
    for (const Step& s : c.steps) {
      if (s.what == Step::Set) edit.Set(s.pos, static_cast<std::uint8_t>(s.bytes[0]));
      if (s.what == Step::Insert) edit.Insert(s.pos, s.bytes);
      if (s.what == Step::Erase) edit.Erase(s.pos, static_cast<int>(s.bytes.size()));
    }
    std::string spliced = text;
    spliced.replace(static_cast<std::size_t>(edit.From()), static_cast<std::size_t>(edit.To() - edit.From()),
                    edit.Bytes());
    EXPECT_EQ(spliced, c.expected);
    ASSERT_EQ(edit.Length(), static_cast<int>(c.expected.size()));
    for (int i = -1; i <= edit.Length(); ++i)
      EXPECT_EQ(edit.At(i),
                i >= 0 && i < edit.Length() ? static_cast<std::uint8_t>(c.expected[static_cast<std::size_t>(i)]) : 0)
          << i;
    EXPECT_EQ(edit.From(), c.from);
    EXPECT_EQ(edit.To(), c.to);
    EXPECT_EQ(edit.Unchanged(), spliced == text);
  }
}
