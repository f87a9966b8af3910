// The mouse in a real editor window: clicks, double clicks, selecting by
// dragging with scrolling outside the text, dragging a selection elsewhere
// inside the text, and the wheel.
#include <gtest/gtest.h>

#include <string>

#include "editortestsupport.h"
#include "platform/clock.h"

namespace {

using edit::test::EditorTest;
using namespace platform;

class MouseTest : public EditorTest {
 protected:
  // The x in the editor of the boundary before byte `offset` of row 0 of a
  // right-to-left note.
  int XOf(int offset) {
    int x = Editor()->XSize();
    for (int i = 0; i < offset; ++i) x -= Editor()->GetCharWidth(static_cast<std::uint8_t>(Text()[i]));
    return x;
  }
  POINT Row0(int offset) { return At(XOf(offset), Editor()->LineHeight() / 2); }
  // Thirty short lines, the caret at the start.
  void PutLines() {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line\r\n";
    Put(text);
    Press(VK_HOME, false, true);
  }
  void Down(POINT p) {
    InjectMouseMove(p);
    InjectMouseButton(WM_LBUTTONDOWN, p);
    PumpUntilIdle();
  }
  void Up(POINT p) {
    InjectMouseMove(p);
    InjectMouseButton(WM_LBUTTONUP, p);
    PumpUntilIdle();
  }
};

}  // namespace

TEST_F(MouseTest, AClickPlacesTheCaretAtTheNearestBoundary) {
  Show({});
  Put("abcdef\r\nghi");
  Down(Row0(4));
  Up(Row0(4));
  EXPECT_EQ(Editor()->Caret().bufPtr, 4);
  EXPECT_FALSE(Editor()->HasSelection());
  // Below the last row: the last row.
  Down(At(XOf(1), Editor()->LineHeight() * 5));
  Up(At(XOf(1), Editor()->LineHeight() * 5));
  EXPECT_EQ(Editor()->Caret().lineNo, 1);
}

TEST_F(MouseTest, DraggingSelectsAndAHeldMouseBelowScrolls) {
  Show({});
  PutLines();
  KxEditor& e = *Editor();
  Down(Row0(1));
  InjectMouseMove(Row0(3));
  PumpUntilIdle();
  EXPECT_EQ(e.SelStart(), 1);
  EXPECT_EQ(e.SelEnd(), 3);
  // Held below the text: one row every 100 ms, the selection following.
  InjectMouseMove(At(XOf(2), e.YSize() + 20));
  PumpUntilIdle();
  const int row = e.Caret().lineNo;
  AdvanceClock(100);
  PumpUntilIdle();
  AdvanceClock(100);
  PumpUntilIdle();
  EXPECT_EQ(e.Caret().lineNo, row + 2);
  EXPECT_EQ(e.SelEnd(), e.Caret().bufPtr);
  Up(At(XOf(2), e.YSize() + 20));
  AdvanceClock(300);
  PumpUntilIdle();
  EXPECT_EQ(e.Caret().lineNo, row + 2);  // no more scrolling after the release
}

// What the mouse selected stays selected when the button comes up, however
// it was dragged; only a press inside a selection, let go, clears it.
TEST_F(MouseTest, ASelectionDraggedOutStaysWhenTheButtonComesUp) {
  struct Case {
    const char* name;
    int from, to;  // offsets in row 0 (row 1 when `nextRow`)
    bool nextRow;
    int selStart, selEnd;
  };
  const Case cases[] = {
      {"forward", 1, 3, false, 1, 3},
      {"backward", 3, 1, false, 1, 3},
      {"onto the next row", 1, 2, true, 1, 8},
      {"back to where it began: nothing", 2, 2, false, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show({});
    PutLines();
    KxEditor& e = *Editor();
    Down(Row0(c.from));
    const POINT to = c.nextRow ? At(XOf(c.to), Editor()->LineHeight() * 3 / 2) : Row0(c.to);
    InjectMouseMove(to);
    PumpUntilIdle();
    Up(to);
    EXPECT_FALSE(e.IsDragging());
    EXPECT_EQ(e.SelStart(), c.selStart);
    EXPECT_EQ(e.SelEnd(), c.selEnd);
    // Held past the drag's time, the selection is no drag either.
    AdvanceClock(600);
    PumpUntilIdle();
    EXPECT_FALSE(e.IsDragging());
    EXPECT_EQ(e.SelEnd() - e.SelStart(), c.selEnd - c.selStart);
  }
}

TEST_F(MouseTest, ADoubleClickSelectsTheWordButNotABlank) {
  Show({});
  Put("one two three");
  KxEditor& e = *Editor();
  const POINT p = Row0(5);
  InjectClick(p);
  InjectClick(p);
  PumpUntilIdle();
  EXPECT_EQ(e.SelStart(), 4);
  EXPECT_EQ(e.SelEnd(), 7);
  AdvanceClock(1000);
  const POINT blank = At(XOf(3) - 1, e.LineHeight() / 2);  // on the blank, nearer its start
  InjectClick(blank);
  InjectClick(blank);
  PumpUntilIdle();
  EXPECT_FALSE(e.HasSelection());
}

TEST_F(MouseTest, ADraggedSelectionMovesInsideTheTextAndLeavesTheClipboardAlone) {
  Show({});
  // Marks ride with their letters; the clipboard's own text stays.
  const std::string text = "ab" + conv::Storage("کَتاب") + "cd";
  Put(text);
  KxEditor& e = *Editor();
  ASSERT_TRUE(Clipboard().SetText("the user's"));
  Press(VK_HOME, false, true);
  Presses(VK_LEFT, 2);
  const int length = static_cast<int>(conv::Storage("کَتاب").size());
  Presses(VK_LEFT, length, true);
  ASSERT_EQ(e.SelEnd() - e.SelStart(), length);
  Down(Row0(3));
  AdvanceClock(500);  // the drag begins
  PumpUntilIdle();
  EXPECT_TRUE(e.IsDragging());
  const POINT drop = Row0(static_cast<int>(text.size()));
  InjectMouseMove(drop);
  PumpUntilIdle();
  Up(drop);
  EXPECT_FALSE(e.IsDragging());
  EXPECT_EQ(Text(), "abcd" + conv::Storage("کَتاب"));
  EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>("the user's"));
  EXPECT_FALSE(e.HasSelection());
  EXPECT_TRUE(e.GetModify());
}

TEST_F(MouseTest, ADropInsideTheSelectionChangesNothing) {
  Show({});
  Put("abcdef");
  KxEditor& e = *Editor();
  Press(VK_HOME, false, true);
  Presses(VK_LEFT, 4, true);
  SaveToScratch();
  Down(Row0(1));
  AdvanceClock(500);
  PumpUntilIdle();
  Up(Row0(3));
  EXPECT_EQ(Text(), "abcdef");
  EXPECT_FALSE(e.HasSelection());
  EXPECT_FALSE(e.GetModify());
  // A click inside a selection released at once clears it too.
  ASSERT_EQ(e.Caret().bufPtr, 3);
  Presses(VK_LEFT, 2, true);
  Down(Row0(4));
  Up(Row0(4));
  EXPECT_FALSE(e.HasSelection());
  EXPECT_EQ(e.Caret().bufPtr, 4);
}

TEST_F(MouseTest, TheWheelScrollsByRows) {
  Show({});
  PutLines();
  KxEditor& e = *Editor();
  // Over the text: the wheel goes to the window under the pointer, and the
  // boundary before row 0's first byte is the editor's edge.
  InjectWheel(Row0(1), -120);
  PumpUntilIdle();
  EXPECT_EQ(e.StartLine(), 1);
  InjectWheel(Row0(1), -60);  // the quotient is 0: a step up
  PumpUntilIdle();
  EXPECT_EQ(e.StartLine(), 0);
}

// A click between a Persian word and a Latin one puts the caret after the
// Persian word: Backspace takes its last letter, not the Latin word's.
TEST_F(MouseTest, BackspaceAfterAClickBeforeALatinWordTakesThePersianLetter) {
  Show({});
  KxEditor& e = *Editor();
  e.SetLanguageFarsi();
  Type("khl");
  e.SetLanguageLatin();
  Type("Doc");
  e.SetLanguageFarsi();
  Down(Row0(3));
  Up(Row0(3));
  ASSERT_EQ(e.Caret().bufPtr, 3);
  Press(VK_BACK);
  EXPECT_NE(Text().find("coD"), std::string::npos);
  EXPECT_EQ(Text().size(), 5U);
}
