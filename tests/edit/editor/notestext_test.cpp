// The orders of a notes text: lines reversed with their ends in place,
// paragraph marks between file and memory.
#include "edit/editor/notestext.h"

#include <gtest/gtest.h>

#include <string>

TEST(NotesText, ReverseLinesKeepsParagraphLineEndsInPlace) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"ab\xB1\r\ncd\xB1\r\n", "ba\xB1\r\ndc\xB1\r\n"}, Case{"ab\r\ncd", "ba\r\ndc"},
                        Case{"\xB1\r\n", "\xB1\r\n"},
                        Case{"a\xB1"
                             "b",
                             "b\xB1"
                             "a"}}) {
    std::string s = c.in;
    EXPECT_TRUE(edit::ReverseLines(s, edit::LineEnds::ParagraphCrLf));
    EXPECT_EQ(s, c.out) << c.in;
  }
  // Without paragraph line ends the mark is a byte of its line.
  std::string plain = "ab\xB1\r\n";
  edit::ReverseLines(plain);
  EXPECT_EQ(plain,
            "\xB1"
            "ba\r\n");
}

TEST(NotesText, ParagraphBreaksBetweenFileAndText) {
  std::string file = "one\xB1two\xB1";
  edit::AddParagraphBreaks(file);
  EXPECT_EQ(file, "one\xB1\r\ntwo\xB1\r\n");
  edit::StripParagraphBreaks(file);
  EXPECT_EQ(file, "one\xB1two\xB1");
  // Only a CR LF right after a mark goes; a line end of its own stays.
  std::string text = "a\r\nb\xB1\r\n\r\nc";
  edit::StripParagraphBreaks(text);
  EXPECT_EQ(text, "a\r\nb\xB1\r\nc");
}
