// Moving the caret and the selection by keys in real editor windows.
#include <gtest/gtest.h>

#include <string>

#include "editortestsupport.h"

namespace {

using edit::test::EditorTest;
using namespace platform;

std::string Lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

}  // namespace

TEST_F(EditorTest, ArrowsFollowTheTextFromTheRightInARightToLeftNote) {
  Show({});
  Put("ab\r\ncd");
  Press(VK_HOME, false, true);
  KxEditor& e = *Editor();
  ASSERT_EQ(e.Caret().bufPtr, 0);
  Press(VK_LEFT);  // forward
  EXPECT_EQ(e.Caret().bufPtr, 1);
  Press(VK_LEFT);
  Press(VK_LEFT);  // at the CR: to the next row
  EXPECT_EQ(e.Caret().bufPtr, 4);
  EXPECT_EQ(e.Caret().lineNo, 1);
  EXPECT_EQ(e.Caret().letterNo, 0);
  EXPECT_EQ(e.Caret().posX, e.XSize());
  Press(VK_RIGHT);  // at a row start: to the end of the row before
  EXPECT_EQ(e.Caret().bufPtr, 2);
  EXPECT_EQ(e.Caret().lineNo, 0);
  EXPECT_EQ(e.Caret().posX, e.XSize() - e.GetCharWidth('a') - e.GetCharWidth('b'));
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  const int events = log.Count(KxEditor::kCaretMoved);
  Press(VK_RIGHT);  // nothing before the text: no move, no event
  EXPECT_EQ(e.Caret().bufPtr, 0);
  EXPECT_EQ(log.Count(KxEditor::kCaretMoved), events);
}

TEST_F(EditorTest, ArrowsFollowTheTextFromTheLeftInALeftToRightNote) {
  Show({.leftToRight = true});
  Put("ab\r\ncd");
  Press(VK_HOME, false, true);
  KxEditor& e = *Editor();
  Press(VK_RIGHT);
  EXPECT_EQ(e.Caret().bufPtr, 1);
  EXPECT_EQ(e.Caret().posX, e.GetCharWidth('a'));
  Presses(VK_RIGHT, 2);
  EXPECT_EQ(e.Caret().lineNo, 1);
  Press(VK_LEFT);
  EXPECT_EQ(e.Caret().bufPtr, 2);
}

TEST_F(EditorTest, UpAndDownAtTheEndsGoToTheEndsOfTheText) {
  Show({});
  Put("abc\r\ndef");
  KxEditor& e = *Editor();
  Press(VK_DOWN);  // on the last row
  EXPECT_EQ(e.Caret().bufPtr, 8);
  Press(VK_UP);
  EXPECT_EQ(e.Caret().lineNo, 0);
  EXPECT_EQ(e.Caret().bufPtr, 3);  // the same x: the row's end
  Press(VK_UP);
  EXPECT_EQ(e.Caret().bufPtr, 0);
}

TEST_F(EditorTest, PagesStopAtTheEndsOfTheText) {
  Show({});
  Put(Lines(40));
  KxEditor& e = *Editor();
  ASSERT_GT(e.RowsPerPage(), 2);
  Press(VK_HOME, false, true);
  Presses(VK_NEXT, 30);
  EXPECT_EQ(e.Caret().lineNo, e.CountLines() - 1);
  EXPECT_LE(e.StartLine(), e.CountLines() - 1);
  Presses(VK_PRIOR, 30);
  EXPECT_EQ(e.StartLine(), 0);
  EXPECT_EQ(e.Caret().lineNo, 0);
  Press(VK_END, false, true);
  EXPECT_EQ(e.Caret().bufPtr, static_cast<int>(Lines(40).size()));
  EXPECT_EQ(e.StartLine(), e.CountLines() - e.RowsPerPage());
}

TEST_F(EditorTest, ACaretScrolledOutOfViewComesBackWithTheNextKey) {
  Show({});
  Put(Lines(40));
  KxEditor& e = *Editor();
  Press(VK_HOME, false, true);
  e.OnScrollNotify(3, reinterpret_cast<LPARAM>(vbar_));  // a page down by the bar
  e.OnScrollNotify(3, reinterpret_cast<LPARAM>(vbar_));
  ASSERT_GT(e.StartLine(), 0);
  ASSERT_EQ(e.Caret().lineNo, 0);
  Press(VK_DOWN);
  EXPECT_EQ(e.Caret().lineNo, 1);
  EXPECT_EQ(e.StartLine(), 1);
}

TEST_F(EditorTest, ShiftExtendsASelectionFromTheAnchorAndSwapsItsEnds) {
  Show({});
  Put("abcdef");
  KxEditor& e = *Editor();
  Press(VK_HOME, false, true);
  Presses(VK_LEFT, 3);
  Presses(VK_LEFT, 2, true);
  EXPECT_EQ(e.SelStart(), 3);
  EXPECT_EQ(e.SelEnd(), 5);
  Presses(VK_RIGHT, 4, true);  // back across the anchor
  EXPECT_EQ(e.SelStart(), 1);
  EXPECT_EQ(e.SelEnd(), 3);
  Press(VK_TAB);
  EXPECT_FALSE(e.HasSelection());
  EXPECT_EQ(log.Count(KxEditor::kTabKey), 1);
}

TEST_F(EditorTest, WordMovesStayInTheirRow) {
  Show({});
  Put("one two\r\nthree");
  KxEditor& e = *Editor();
  Press(VK_HOME, false, true);
  Press(VK_LEFT, false, true);
  EXPECT_EQ(e.Caret().bufPtr, 4);  // past the word and its blank
  Press(VK_LEFT, false, true);
  EXPECT_EQ(e.Caret().bufPtr, 7);  // the row's end, not the next row
  EXPECT_EQ(e.Caret().lineNo, 0);
  Press(VK_RIGHT, false, true);
  EXPECT_EQ(e.Caret().bufPtr, 4);
  EXPECT_EQ(e.Caret().lineNo, 0);
}

TEST_F(EditorTest, AWrappedRowEndsWhereItsCaretMovesOn) {
  Show({.rect = {20, 20, 120, 220}});
  // Persian words: Latin ones in a right-to-left note are one run, laid
  // out on rows of their own in reading order (latinrows_test.cpp).
  std::string words;
  for (int i = 0; i < 12; ++i) words += conv::Storage("کلمه ");
  Put(words);
  KxEditor& e = *Editor();
  ASSERT_GT(e.CountLines(), 2);
  const int end = e.GetRowStart(1);
  Press(VK_HOME, false, true);
  Press(VK_END);  // the end of row 0, still on it
  EXPECT_EQ(e.Caret().bufPtr, end);
  EXPECT_EQ(e.Caret().lineNo, 0);
  Press(VK_LEFT);  // on to row 1 at the same offset
  EXPECT_EQ(e.Caret().bufPtr, end);
  EXPECT_EQ(e.Caret().lineNo, 1);
  EXPECT_EQ(e.Caret().posX, e.XSize());
}

TEST_F(EditorTest, DeleteWithNothingToDeleteChangesNothing) {
  Show({});
  KxEditor& e = *Editor();
  Press(VK_DELETE);
  Press(VK_BACK);
  EXPECT_FALSE(e.GetModify());
  EXPECT_EQ(log.Count(KxEditor::kFirstChange), 0);
  Put("ab");
  SaveToScratch();
  Press(VK_DELETE);  // at the end of the text
  EXPECT_FALSE(e.GetModify());
  Press(VK_HOME, false, true);
  Press(VK_DELETE);
  EXPECT_TRUE(e.GetModify());
  EXPECT_EQ(Text(), "b");
}

TEST_F(EditorTest, AKeyTheScopeRefusesChangesNothing) {
  Show({});
  KxEditor& e = *Editor();
  e.SetLanguageLatin();
  ASSERT_EQ(e.SetBufferScope(0), 0);
  ASSERT_EQ(e.SetBufferScope(3), 1);
  Type("abcdef");
  EXPECT_LE(e.BufLen(), 4);
  SaveToScratch();
  const std::string kept = Text();
  Type("x");
  EXPECT_EQ(Text(), kept);
  EXPECT_FALSE(e.GetModify());
  Press(VK_END, false, true);
  Press(VK_BACK);  // Backspace still works
  EXPECT_TRUE(e.GetModify());
}

TEST_F(EditorTest, UnwrappedRowsScrollSidewaysWithTheCaret) {
  for (const bool leftToRight : {true, false}) {
    Show({.leftToRight = leftToRight, .wrap = false});
    KxEditor& e = *Editor();
    // Wider than the view, within the 500 pixels the bar ranges over.
    const int n = (e.XSize() + KxEditor::kUnwrappedSpan / 2) / e.GetCharWidth('x');
    Put(std::string(static_cast<std::size_t>(n), 'x') + "\r\nshort");
    Press(VK_HOME, false, true);
    const int start = hbar_->GetPos();
    EXPECT_EQ(start, leftToRight ? 0 : KxEditor::kUnwrappedSpan);
    Press(VK_END);  // the end of a row far wider than the view
    EXPECT_EQ(e.Caret().bufPtr, n);
    const int h = hbar_->GetPos();
    EXPECT_NE(h, start) << leftToRight;
    // The caret stays in the view: its x less the scroll position.
    const int screenX = e.Caret().posX - h;
    EXPECT_GE(screenX, -5) << leftToRight;
    EXPECT_LE(screenX, e.XSize()) << leftToRight;
    EXPECT_EQ(e.CountLines(), 2);
  }
}
