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

TEST(NotesText, RightToLeftSignsAroundALatinWordStayOutOfItsRun) {
  // Storage keeps a Latin word reversed and the signs around it as drawn;
  // the file holds the word in reading order and the signs where they were.
  // (Storage bytes: guillemets 0xD9 0xD8, Arabic comma 0xBC, semicolon 0xD6,
  // question mark 0xD7, percent 0xDA, the typed full stop 0xDD, the word
  // ligatures 0x1E 0x1F; 0x90 a letter.)
  struct Case {
    std::string stored, file;
  };
  const Case cases[] = {
      {"\x90 \xD9nolevaT\xD8 \x90", "\x90 \xD9Tavelon\xD8 \x90"},
      {"\xD9nolevaT\xD8", "\xD9Tavelon\xD8"},
      {"\x90\xBC nolevaT\xBC \x90", "\x90\xBC Tavelon\xBC \x90"},
      {"\x90\xD6nolevaT\xD7", "\x90\xD6Tavelon\xD7"},
      {"0.2 nolevaT\xDD", "Tavelon 2.0\xDD"},
      {"\xDA"
       "05 ba\xDA",
       "\xDA"
       "ab 50\xDA"},
      {"\x1E nolevaT \x1F", "\x1E Tavelon \x1F"},
  };
  for (const Case& c : cases) {
    std::string s = c.stored;
    EXPECT_TRUE(edit::ReorderLatinRuns(s, glyph::LineOrder::RightToLeft));
    EXPECT_EQ(s, c.file) << c.stored;
    EXPECT_TRUE(edit::ReorderLatinRuns(s, glyph::LineOrder::Reading));
    EXPECT_EQ(s, c.stored);
  }
}
