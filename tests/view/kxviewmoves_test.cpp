// Caret steps, paging and line scrolling of the text view, on the book
// (right to left) and on English text (left to right).
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

namespace {

// FindLineInfo gives a negative index when the caret's line is not laid out, so call this only
// while that line is in the current layout.
const KxLineInfo& CaretLine(const KxView& view) {
  return view.Data().GetLineInfo(view.Data().FindLineInfo(view.GetCaret()));
}

// An index into the lines laid out at the moment, not a line number within a paragraph. To compare
// the top line before and after a scroll, compare parag and lineNo.
int FirstVisibleIndex(const KxView& view) { return view.Engine().GetFirstVisLine(); }

}  // namespace

class ViewMoveTest : public ViewWindowTest {
 protected:
  // Filled by the tests that bring their own text. Those calling MakeItem() without an argument
  // run on the book.
  KxStrParag parags;
};

TEST_F(ViewMoveTest, CaretLeftStopsAtTheVeryStartOfLeftToRightText) {
  viewtest::AddEnglish(parags, {"alpha beta", "gamma"});
  MakeItem(&parags);
  Show();
  Focus();
  ASSERT_EQ(View()->GetCaret(), KxVPos(0, 0));
  EXPECT_FALSE(View()->CaretLeft());
  EXPECT_EQ(View()->GetCaret(), KxVPos(0, 0));
  EXPECT_EQ(View()->GetCaret().charInLine, 0);
  Key(VK_RIGHT);
  EXPECT_EQ(View()->GetCaret(), KxVPos(0, 1)) << "right is forward";
  // False although the caret moves from 1 to 0, so the result does not tell whether a step was
  // made.
  EXPECT_FALSE(View()->CaretLeft());
  EXPECT_EQ(View()->GetCaret(), KxVPos(0, 0));
}

TEST_F(ViewMoveTest, CaretLeftStopsAtTheVeryEndOfRightToLeftText) {
  MakeItem();
  Show();
  Focus();
  Key(VK_END, {VK_CONTROL});
  const KxViewCaret end = View()->GetCaret();
  ASSERT_EQ(end.parag, book.GetParagCount() - 1);
  // The end position is one past the last entry: on a line of 12 entries charInLine is 12, not 11.
  ASSERT_EQ(end.charInLine, CaretLine(*View()).count);
  EXPECT_FALSE(View()->CaretLeft());
  EXPECT_EQ(View()->GetCaret(), end);
  EXPECT_EQ(View()->GetCaret().charInLine, end.charInLine);
}

TEST_F(ViewMoveTest, RightFollowsTheScreenInRightToLeftText) {
  MakeItem();
  Show();
  Focus();
  // Paragraph 1 runs over several lines; the caret on its second line.
  ASSERT_TRUE(View()->GoTo(1, 1, false));
  // Left is forward here, so two steps from the line's start reach character 2 and leave room for
  // two steps back before the line changes.
  Key(VK_LEFT);
  Key(VK_LEFT);
  ASSERT_EQ(View()->GetCaret().charInLine, 2);
  Key(VK_RIGHT);
  EXPECT_EQ(View()->GetCaret().charInLine, 1) << "right is back in the text";
  Key(VK_RIGHT);
  ASSERT_EQ(View()->GetCaret().charInLine, 0);
  Key(VK_RIGHT);
  EXPECT_EQ(View()->GetCaret().line, 0) << "from a line's start to the end of the line above";
  EXPECT_EQ(View()->GetCaret().charInLine, CaretLine(*View()).count);
  // The caret's screen x moved right with every step.
  ASSERT_TRUE(View()->GoTo(1, 1, false));
  const int x = CaretPoint().x;
  Key(VK_LEFT);
  EXPECT_LT(CaretPoint().x, x);
}

TEST_F(ViewMoveTest, RightOnTheBlankThatEndsAWrappedLineGoesToTheNextLine) {
  viewtest::AddEnglish(parags, {"one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
                                "fifteen sixteen seventeen eighteen nineteen twenty"});
  MakeItem(&parags);
  Show();
  Focus();
  const KxLineInfo& first = View()->Data().GetLineInfo(0);
  ASSERT_GT(View()->Data().GetLineCount(), 1);
  ASSERT_EQ(first.Entry(first.count - 1).character, ' ');
  // The caret goes before the closing blank, not after it: with 40 entries that is character 39.
  ASSERT_TRUE(View()->GoToPos(KxVPos(0, 0, first.count - 1), false));
  ASSERT_EQ(View()->GetCaret().line, 0);
  // The position after the blank (first.count) is skipped, since it would be the same place in the
  // text as the next line's start.
  Key(VK_RIGHT);
  EXPECT_EQ(View()->GetCaret().line, 1);
  EXPECT_EQ(View()->GetCaret().charInLine, 0);
  // Left is not the mirror of Right here: it stops at first.count, behind the blank, not at
  // first.count - 1 where Right began.
  Key(VK_LEFT);
  EXPECT_EQ(View()->GetCaret().line, 0);
  EXPECT_EQ(View()->GetCaret().charInLine, first.count);
}

TEST_F(ViewMoveTest, WordStepsInRightToLeftText) {
  viewtest::AddPersian(parags, 1, 1);
  MakeItem(&parags);
  Show();
  Focus();
  const KxLineInfo& line = View()->Data().GetLineInfo(0);
  int firstBlank = 0;
  while (line.Entry(firstBlank).character != ' ') ++firstBlank;
  // With the first blank at entry 3, the caret lands on 4, the first character of the second word.
  Key(VK_LEFT, {VK_CONTROL});
  EXPECT_EQ(View()->GetCaret().charInLine, firstBlank + 1) << "left is forward, past the blank";
  Key(VK_RIGHT, {VK_CONTROL});
  EXPECT_EQ(View()->GetCaret().charInLine, 0);
}

TEST_F(ViewMoveTest, PageDownOnTheLastPageOnlyMovesTheCaretAndUpAtTheTopDoesNothing) {
  MakeItem();
  Show();
  Focus();
  events.Clear();
  Key(VK_UP);
  EXPECT_EQ(View()->GetCaret(), KxVPos(0, 0));
  EXPECT_EQ(FirstVisibleIndex(*View()), 0);
  EXPECT_TRUE(events.events.empty());
  Key(VK_END, {VK_CONTROL});
  Key(VK_HOME);
  const int first = FirstVisibleIndex(*View());
  const KxLineInfo& top = View()->Data().GetLineInfo(first);
  // Copied by value, so that the comparison after paging does not depend on what the layout then
  // holds at that index.
  const std::int32_t topParag = top.parag, topLine = top.lineNo;
  // Two lines up from the last one, so that Page Down has somewhere to move the caret while the
  // page itself stays.
  Key(VK_UP);
  Key(VK_UP);
  Key(VK_NEXT);
  const KxLineInfo& after = View()->Data().GetLineInfo(FirstVisibleIndex(*View()));
  EXPECT_EQ(after.parag, topParag);
  EXPECT_EQ(after.lineNo, topLine);
  EXPECT_EQ(View()->Data().FindLineInfo(View()->GetCaret()), View()->Engine().GetLastVisLine());
  EXPECT_EQ(View()->GetCaret().parag, book.GetParagCount() - 1);
}

TEST_F(ViewMoveTest, PagesKeepTheCaretsPlaceOnTheScreen) {
  MakeItem();
  Show();
  Focus();
  Key(VK_DOWN);
  Key(VK_DOWN);
  const POINT at = CaretPoint();
  const KxLineInfo& oldLast = View()->Data().GetLineInfo(View()->Engine().GetLastVisLine());
  const std::int32_t lastParag = oldLast.parag, lastLine = oldLast.lineNo;
  Key(VK_NEXT);
  const KxLineInfo& top = View()->Data().GetLineInfo(FirstVisibleIndex(*View()));
  EXPECT_EQ(top.parag, lastParag) << "the last visible line becomes the first";
  EXPECT_EQ(top.lineNo, lastLine);
  // The caret's line is the one at its old height.
  const int lineTop = CaretPoint().y - 2, lineHeight = View()->GetCaret().height + 4;
  EXPECT_LE(lineTop, at.y);
  EXPECT_LT(at.y, lineTop + lineHeight);
  // Only near, because the caret stands between characters and those of the new line have other
  // edges.
  EXPECT_NEAR(CaretPoint().x, at.x, 20);
  Key(VK_PRIOR);
  EXPECT_EQ(View()->Data().GetLineInfo(View()->Engine().GetLastVisLine()).parag, lastParag);
}

TEST_F(ViewMoveTest, LineScrollingMovesTheCaretToTheFirstVisibleLine) {
  MakeItem();
  Show();
  Focus();
  Key(VK_DOWN, {VK_MENU});
  const KxLineInfo& top = View()->Data().GetLineInfo(FirstVisibleIndex(*View()));
  EXPECT_EQ(top.parag, 0);
  EXPECT_EQ(top.lineNo, 1);
  EXPECT_EQ(View()->GetCaret().line, 1);
  Key(VK_UP, {VK_MENU});
  EXPECT_EQ(View()->Data().GetLineInfo(FirstVisibleIndex(*View())).lineNo, 0);
  // Ctrl+Down: a paragraph down.
  Key(VK_DOWN, {VK_CONTROL});
  EXPECT_EQ(View()->Data().GetLineInfo(FirstVisibleIndex(*View())).parag, 1);
  EXPECT_EQ(View()->GetCaret(), KxVPos(1, 0));
  // The scroll bar counts paragraphs, not lines.
  EXPECT_EQ(bar->GetPos(), 1);
}

TEST_F(ViewMoveTest, ACaretWhoseLineIsNoLongerLaidOutStartsAgainAtTheFirstVisibleLine) {
  MakeItem();
  Show();
  Focus();
  ASSERT_EQ(View()->GetCaret().parag, 0);
  // A failed anchor jump lays the window out elsewhere and leaves the caret.
  EXPECT_FALSE(View()->GoToAnchor(15, 4242, false, 0));
  // A negative index confirms the setup: the caret still names paragraph 0, which the layout no
  // longer holds.
  ASSERT_LT(View()->Data().FindLineInfo(View()->GetCaret()), 0);
  Key(VK_DOWN);
  EXPECT_EQ(View()->GetCaret().parag, 15);
  EXPECT_EQ(View()->GetCaret().line, 1);
}

TEST_F(ViewMoveTest, ArrowsOnlyScrollWithoutACaret) {
  MakeItem();
  item->EnableCaret(false);
  Show();
  Focus();
  // With a caret this would step forward to character 1 in right-to-left text.
  Key(VK_LEFT);
  EXPECT_EQ(View()->GetCaret().charInLine, 0);
  Key(VK_END);
  EXPECT_EQ(View()->GetCaret().parag, book.GetParagCount() - 1) << "End goes to the text's end";
  EXPECT_EQ(bar->GetPos(), book.GetParagCount() - 1);
  Key(VK_HOME);
  EXPECT_EQ(View()->GetCaret(), KxVPos(0, 0));
  EXPECT_EQ(bar->GetPos(), 0);
}
