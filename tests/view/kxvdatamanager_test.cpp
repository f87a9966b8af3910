// The view's data manager: mark lists, highlights, positions in laid-out
// lines, word counting, plain text and the clickable rectangles.
#include <gtest/gtest.h>

#include <cstring>

#include "viewtestsupport.h"

namespace {

// A laid-out line whose entries hold the given characters; its sentinel
// holds none.
KxLineInfo Line(int parag, int lineNo, std::string_view chars) {
  KxLineInfo line(parag, lineNo);
  for (char c : chars) {
    KxGlyphEntry g;
    // Going through uint8_t keeps a byte above 0x7F from turning negative where char is signed.
    g.character = static_cast<std::uint8_t>(c);
    line.glyphs.push_back(g);
  }
  line.glyphs.push_back(KxGlyphEntry{});
  // The sentinel is left out of the count: "xy" gives three entries and a count of 2, so the entry
  // at index count is the sentinel, which stands for the position at the line's end.
  line.count = static_cast<int>(chars.size());
  return line;
}

// The two-number KxVPos takes a paragraph and a character counted from the paragraph's start. With
// three numbers it takes paragraph, line and character in the line, and with four the character in
// the paragraph comes last.
KxViewCaret Caret(int parag, int absChar) { return KxViewCaret(KxVPos(parag, absChar)); }

}  // namespace

TEST(KxVDataManager, AMarkListRefusesASecondMarkAtAnEqualPosition) {
  // Equality goes by paragraph and absChar: (2, 0, 5, 5) and (2, 1, 0, 5) differ in line and
  // charInLine but share absChar 5, so the second is refused. Each list checks for itself, which
  // is why the bookmark and the annotation mark at the same place go in.
  KxVDataManager data;
  EXPECT_TRUE(data.AddMark(KxViewCaret(KxVPos(2, 0, 5, 5)), 1));
  EXPECT_FALSE(data.AddMark(KxViewCaret(KxVPos(2, 1, 0, 5)), 2));  // another line, the same place
  EXPECT_TRUE(data.AddBookmark(Caret(2, 5), 3));                   // another list
  EXPECT_TRUE(data.AddAnnotMark(Caret(2, 5), 4));
  EXPECT_TRUE(data.AddMark(Caret(1, 9), 5));
  EXPECT_TRUE(data.AddMark(Caret(2, 7), 6));
  // Marks are kept by position, not by order of adding: (1, 9) with id 5 was added after (2, 5)
  // but comes first, and (2, 7) comes last.
  ASSERT_EQ(data.Marks().size(), 3u);
  EXPECT_EQ(data.Marks()[0].id, 5);
  EXPECT_EQ(data.Marks()[1].id, 1);
  EXPECT_EQ(data.Marks()[2].id, 6);
  EXPECT_EQ(data.FindMark(KxVPos(2, 5)), 1);
  EXPECT_EQ(data.FindMark(KxVPos(2, 6)), -1);
  EXPECT_EQ(data.RemoveMarkAt(Caret(2, 6)), 0);
  EXPECT_EQ(data.RemoveMarkAt(Caret(2, 5)), 1);
  KxViewCaret found;
  EXPECT_TRUE(data.GetBookmarkPos(3, found));
  EXPECT_EQ(found, KxVPos(2, 5));
  // Ids are looked up within one list: 3 is the bookmark's id, so the annotation list has nothing
  // to remove.
  EXPECT_FALSE(data.RemoveAnnotMark(3));
  EXPECT_TRUE(data.RemoveAnnotMark(4));
}

TEST(KxVDataManager, HighlightsKeepStartOrderNewestFirstAndOverlapsShowWhite) {
  KxVDataManager data;
  data.AddHilit(KxVPos(0, 4), KxVPos(0, 10), foundation::kRed, 1);
  data.AddHilit(KxVPos(0, 4), KxVPos(0, 6), foundation::kBlue, 2);
  data.AddHilit(KxVPos(0, 1), KxVPos(), foundation::kGreen, 3);  // an unset end: not added
  data.AddHilit(KxVPos(), KxVPos(0, 3), foundation::kGreen, 4);
  data.AddHilit(KxVPos(0, 0), KxVPos(0, 2), foundation::kGreen, 5);
  ASSERT_EQ(data.Hilits().size(), 3u);
  // Start 0 comes first. The two that start at 4 stand newest first, so id 2 precedes id 1.
  EXPECT_EQ(data.Hilits()[0].id, 5);
  EXPECT_EQ(data.Hilits()[1].id, 2);
  EXPECT_EQ(data.Hilits()[2].id, 1);
  KxColor c = foundation::kYellow;
  // Position 5 lies in both red 4 to 10 and blue 4 to 6, so neither colour is given but white. The
  // end is exclusive, which leaves red alone at 6 and nothing at 10.
  EXPECT_TRUE(data.HilitAtPos(KxVPos(0, 5), c));
  EXPECT_EQ(c, foundation::kWhite);
  EXPECT_TRUE(data.HilitAtPos(KxVPos(0, 6), c));  // the blue one ends here
  EXPECT_EQ(c, foundation::kRed);
  c = foundation::kYellow;
  EXPECT_FALSE(data.HilitAtPos(KxVPos(0, 10), c));
  // A miss leaves the caller's colour as it was.
  EXPECT_EQ(c, foundation::kYellow);
  // Recolouring makes ids 1 and 2 both blue, so removing blue takes the two of them and leaves the
  // green one, id 5.
  data.ReplaceHilitColor(foundation::kRed, foundation::kBlue);
  data.RemoveHilitsByColor(foundation::kBlue);
  ASSERT_EQ(data.Hilits().size(), 1u);
  EXPECT_FALSE(data.RemoveHilit(2));
  EXPECT_TRUE(data.RemoveHilit(5));
}

TEST(KxVDataManager, StepMarkGoesToTheNearestMarkStrictlyBeyondTheCaret) {
  KxVDataManager data;
  std::int32_t id = 0;
  KxViewCaret caret = Caret(0, 5);
  // With no marks at all the step finds nothing in either direction.
  EXPECT_FALSE(data.StepMark(id, caret, true));
  data.InsertMark(KxVPos(0, 2), 10);
  data.InsertMark(KxVPos(0, 8), 20);
  data.InsertMark(KxVPos(1, 0), 30);
  struct Row {
    int parag, absChar;
    bool forward, found;
    int id, toParag, toAbs;
  };
  // A mark under the caret is passed over: from (0, 8) forward the step skips id 20, which stands
  // there, and reaches id 30 at (1, 0). When nothing lies beyond, both the id and the caret stay
  // as they were.
  const Row rows[] = {
      {0, 5, true, true, 20, 0, 8},  {0, 5, false, true, 10, 0, 2}, {0, 8, true, true, 30, 1, 0},
      {0, 8, false, true, 10, 0, 2}, {1, 0, true, false, 0, 1, 0},  {2, 0, true, false, 0, 2, 0},
      {0, 2, false, false, 0, 0, 2}, {0, 0, false, false, 0, 0, 0}, {0, 0, true, true, 10, 0, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.parag) + ":" + std::to_string(r.absChar) + (r.forward ? " forward" : " back"));
    KxViewCaret c = Caret(r.parag, r.absChar);
    // A value no step would produce, so the check below can tell a caret left alone from one that
    // moved.
    c.textOffset = 99;
    id = 0;
    EXPECT_EQ(data.StepMark(id, c, r.forward), r.found);
    EXPECT_EQ(id, r.id);
    EXPECT_EQ(c, KxVPos(r.toParag, r.toAbs));
    EXPECT_EQ(c.textOffset, r.found ? -1 : 99);  // a caret that moved finds its text offset anew
  }
}

TEST(KxVDataManager, PositionsAtALineEndBelongToTheNextLine) {
  KxVDataManager data;
  data.InsertLineInfo(Line(3, 1, "abcdefgh"));
  data.InsertLineInfo(Line(3, 0, "0123456789"));
  data.InsertLineInfo(Line(4, 0, "xy"));
  struct Row {
    int absChar, line, charInLine;
  };
  for (const Row& r : {Row{0, 0, 0}, Row{5, 0, 5}, Row{10, 1, 0}, Row{12, 1, 2}, Row{18, 1, 8}}) {
    KxVPos pos(3, r.absChar);
    data.SetLineFromAbsolute(pos);
    EXPECT_EQ(pos.line, r.line) << r.absChar;
    EXPECT_EQ(pos.charInLine, r.charInLine) << r.absChar;
    EXPECT_EQ(pos.absChar, r.absChar);
    KxVPos back(3, pos.line, pos.charInLine);
    data.SetAbsoluteFromLine(back);
    EXPECT_EQ(back.absChar, r.absChar);
  }
  KxVPos last(4, 2);
  data.SetLineFromAbsolute(last);  // the end of a paragraph's last line stays there
  EXPECT_EQ(last.line, 0);
  EXPECT_EQ(last.charInLine, 2);
  // The flag picks the paragraph's first or last line, given as an index into the whole list; -1
  // means the paragraph has no lines there.
  EXPECT_EQ(data.FindParagLine(3, true), 0);
  EXPECT_EQ(data.FindParagLine(3, false), 1);
  EXPECT_EQ(data.FindParagLine(5, true), -1);
  EXPECT_EQ(data.FindLineInfo(3, 1), 1);
}

TEST(KxVDataManager, WordsAreCountedByBlanks) {
  KxVDataManager data;
  data.InsertLineInfo(Line(0, 0, "ab cd "));
  data.InsertLineInfo(Line(0, 1, "ef gh"));
  EXPECT_EQ(data.CountWordsBefore(KxVPos(0, 0, 0)), 0);
  EXPECT_EQ(data.CountWordsBefore(KxVPos(0, 0, 3)), 1);
  EXPECT_EQ(data.CountWordsBefore(KxVPos(0, 1, 0)), 3);  // a sentinel without a character counts as a blank
  EXPECT_EQ(data.CountWordsBefore(KxVPos(0, 1, 4)), 4);
  // A paragraph without lines gives -1, which sets it apart from a count of 0.
  EXPECT_EQ(data.CountWordsBefore(KxVPos(7, 0, 0)), -1);
  const KxVPos second = data.FindWordPos(0, 1);
  EXPECT_EQ(second.line, 0);
  EXPECT_EQ(second.charInLine, 3);
  EXPECT_EQ(second.absChar, 3);
  const KxVPos third = data.FindWordPos(0, 2);
  EXPECT_EQ(third.line, 0);
  EXPECT_EQ(third.charInLine, 6);
  const KxVPos first = data.FindWordPos(0, 0);
  EXPECT_EQ(first.line, 0);
  EXPECT_EQ(first.charInLine, 0);
  const KxVPos beyond = data.FindWordPos(0, 9);
  EXPECT_EQ(beyond.line, 2);
  EXPECT_EQ(beyond.charInLine, 0);
}

TEST(KxVDataManager, PlainTextWithAndWithoutCodes) {
  viewtest::TextView view({"ab\\214c\\n\\000de\\E", "xy"});
  char buffer[200];
  const KxVPos start(0, 0), end(1, 0);
  KxVDataManager& data = view.Data();
  struct Row {
    bool diacritics, codes;
    const char* text;
  };
  // Without diacritics the code \214 is dropped, with them it becomes the byte 0xD6. With codes
  // the break gives its line end and is then copied as well. The literals are split after \xD6
  // because the following c would be read as another hex digit.
  const Row rows[] = {
      {false, false, "abc\r\nde\r\n"},
      {true, false,
       "ab\xD6"
       "c\r\nde\r\n"},
      {true, true,
       "ab\xD6"
       "c\r\n\\n\\000de\\E\r\n"},
  };
  for (const Row& r : rows) {
    const int n = data.GetPlainText(0, buffer, sizeof buffer, &view.source, start, end, r.diacritics, r.codes);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), r.text);
    // The length returned leaves out the closing zero, which is written right after the text.
    EXPECT_EQ(buffer[n], 0);
  }
  EXPECT_EQ(data.GetPlainText(2, buffer, sizeof buffer, &view.source, start, end, false, false), 0);
  // A range by text offsets: from "c" up to the break code.
  KxVPos from(0, 2), to(0, 5);
  // Offsets count the raw text: a and b take 0 and 1, the four characters of \214 take 2 to 5, so
  // c is at 6 and the break code starts at 7.
  from.textOffset = 6;
  to.textOffset = 7;
  const int n = data.GetPlainText(0, buffer, sizeof buffer, &view.source, from, to, false, false);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "c\r\n");
  // An empty paragraph's text is a line end.
  view.source.AddParag("");
  EXPECT_EQ(data.GetPlainText(2, buffer, sizeof buffer, &view.source, start, KxVPos(2, 0), false, false), 2);
  EXPECT_STREQ(buffer, "\r\n");
}

TEST(KxVDataManager, PlainTextNeverWritesPastTheBuffer) {
  viewtest::TextView view({"abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz"});
  for (int capacity = 0; capacity <= 40; ++capacity) {
    SCOPED_TRACE(capacity);
    // The text has 53 characters, more than the largest capacity, so each round has to cut it. The
    // eight extra bytes show a write past the end; at capacity 0 not even the closing zero may be
    // written.
    std::vector<char> buffer(static_cast<std::size_t>(capacity) + 8, '#');
    const int n =
        view.Data().GetPlainText(0, buffer.data(), capacity, &view.source, KxVPos(0, 0), KxVPos(0, 99), false, false);
    for (std::size_t k = static_cast<std::size_t>(capacity); k < buffer.size(); ++k) ASSERT_EQ(buffer[k], '#');
    if (capacity > 0) {
      EXPECT_LT(n, capacity);
      EXPECT_EQ(buffer[static_cast<std::size_t>(n)], 0);
    }
  }
}

TEST(KxVDataManager, SenseRectanglesHitInTheirOrder) {
  KxVDataManager data;
  data.AddSense({KxRectSense::kLink, {10, 10, 20, 20}, 7});
  data.AddSense({KxRectSense::kBookmark, {15, 15, 30, 30}, 8});
  std::int32_t kind = -1, id = -1;
  // (15, 15) lies in both rectangles, and the one added first wins.
  EXPECT_TRUE(data.HitTestSense(15, 15, kind, id));
  EXPECT_EQ(kind, KxRectSense::kLink);
  EXPECT_EQ(id, 7);
  EXPECT_TRUE(data.HitTestSense(20, 20, kind, id));  // right and bottom edges are outside the first
  EXPECT_EQ(kind, KxRectSense::kBookmark);
  EXPECT_FALSE(data.HitTestSense(5, 5, kind, id));
  // A miss resets the kind, so a hit from an earlier call does not linger.
  EXPECT_EQ(kind, KxRectSense::kNone);
}

TEST(KxVDataManager, AnchorsAreFoundByParagraphAndId) {
  viewtest::TextView view({"a\\x\\003\\000\\000\\000b", "c\\x\\003\\000\\000\\000"});
  // Anchors are looked up in the laid-out lines, not in the source: without this step there is
  // nothing to find, and after ClearLines the same search fails.
  view.LayoutAll();
  KxVPos pos;
  // Both paragraphs hold an anchor with id 3, so the answer shows that the paragraph counts too.
  // The anchor's code takes no character of its own: it is found at 1, right after c.
  ASSERT_TRUE(view.Data().FindAnchor(1, 3, pos));
  EXPECT_EQ(pos.parag, 1);
  EXPECT_EQ(pos.charInLine, 1);
  EXPECT_FALSE(view.Data().FindAnchor(0, 4, pos));
  view.Data().ClearLines();
  EXPECT_FALSE(view.Data().FindAnchor(1, 3, pos));
}
