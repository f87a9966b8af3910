// Moving the caret and the selection by keys in real editor windows.
#include <gtest/gtest.h>

#include <string>

#include "editortestsupport.h"
#include "foundation/kxfarsi.h"
#include "platform/clock.h"
#include "support/ground/persiantyping.h"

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

namespace {

struct Key {
  int vk;
  bool shift = false;
  bool ctrl = false;
};

// Keys that move the caret to where a Latin word starts in storage: the
// place after which a letter typed straight after the word would go.
// `moves` place the caret (or a selection's anchor); `selects`, with
// Shift, select from there, and `deletes` takes the selection with Delete
// before the typing.
struct KeyMove {
  const char* name;
  std::vector<Key> moves;
  std::vector<Key> selects = {};
  bool deletes = false;
};

const KeyMove kKeyMoves[] = {
    {"Left",
     {{VK_HOME, false, true}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}}},
    {"Right",
     {{VK_HOME, false, true},
      {VK_END},
      {VK_RIGHT},
      {VK_RIGHT},
      {VK_RIGHT},
      {VK_RIGHT},
      {VK_RIGHT},
      {VK_RIGHT},
      {VK_RIGHT}}},
    {"Ctrl+Left", {{VK_HOME, false, true}, {VK_LEFT, false, true}, {VK_LEFT, false, true}}},
    {"Ctrl+Right", {{VK_HOME, false, true}, {VK_END}, {VK_RIGHT, false, true}, {VK_RIGHT, false, true}}},
    {"Home", {{VK_HOME, false, true}, {VK_DOWN}, {VK_LEFT}, {VK_LEFT}, {VK_HOME}}},
    {"Ctrl+Home", {{VK_LEFT}, {VK_HOME, false, true}}},
    {"Up", {{VK_HOME, false, true}, {VK_DOWN}, {VK_DOWN}, {VK_UP}}},
    {"Down", {{VK_HOME, false, true}, {VK_DOWN}}},
    {"PgDn", {{VK_HOME, false, true}, {VK_NEXT}}},
    {"PgUp", {{VK_HOME, false, true}, {VK_NEXT}, {VK_NEXT}, {VK_PRIOR}}},
    {"End", {{VK_END, false, true}, {VK_UP}, {VK_END}}},
    // The selections leave a Persian letter before the Latin word.
    {"Shift+Left",
     {{VK_HOME, false, true}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}},
     {{VK_LEFT, true}, {VK_LEFT, true}}},
    {"Shift+Right",
     {{VK_HOME, false, true}, {VK_LEFT, false, true}, {VK_LEFT, false, true}},
     {{VK_RIGHT, true}, {VK_RIGHT, true}}},
    {"Shift+Left, Delete",
     {{VK_HOME, false, true}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}},
     {{VK_LEFT, true}, {VK_LEFT, true}},
     true},
};

// What is typed next: a letter of the Persian keyboard, of the Arabic one,
// a digit and a blank.
struct NextKey {
  const char* name;
  int layout;
  char32_t typed;
};

const NextKey kNextKeys[] = {
    {"Persian beh", 0, U'\u0628'},
    {"Arabic teh marbuta", 2, U'\u0629'},
    {"digit", 0, U'5'},
    {"blank", 0, U' '},
};

class TypedAfterKeysTest : public EditorTest {
 protected:
  // Each line but the last starts with a Latin word, and line 0 has a
  // second one after a Persian word; more rows than a page.
  static std::string Note() {
    std::string text = conv::Storage("Doc \u0646\u0627\u0645 Doc \u0627\u0633\u062A");
    for (int i = 0; i < 30; ++i) text += "\r\n" + conv::Storage("Doc \u0627\u0633\u062A");
    // A line that wraps before a Latin word: Home and End of its rows.
    text += "\r\n";
    for (int i = 0; i < 36; ++i) text += conv::Storage("\u06A9\u0644\u0645\u0647 ");
    return text + conv::Storage("Doc");
  }
  // The caret's place on the screen, in screen coordinates.
  POINT CaretPoint() {
    const KxEditor& e = *Editor();
    return At(e.Caret().posX, (e.Caret().lineNo - e.StartLine()) * e.LineHeight() + e.LineHeight() / 2);
  }
  void PressAll(const std::vector<Key>& keys) {
    for (const Key& k : keys) Press(k.vk, k.shift, k.ctrl);
  }
  void TypeNext(const NextKey& next) {
    const int key = next.typed < 0x80 ? static_cast<int>(next.typed) : ground::PersianKeyFor(next.typed, next.layout);
    ASSERT_NE(key, 0) << "no key types " << next.name;
    ASSERT_TRUE(InjectChar(key));
    PumpUntilIdle();
  }
};

}  // namespace

// Typing after a key moved the caret goes in where the caret stands, as it
// does after a click at the same place: the keys' codes ('!' to '(' for
// the arrows and pages, '.' for Delete) are no Latin run just typed.
TEST_F(TypedAfterKeysTest, WhatIsTypedAfterAKeyMovedTheCaretGoesInWhereAClickPutsIt) {
  for (const NextKey& next : kNextKeys) {
    foundation::TheFarsi().SetKeyboard(next.layout);
    for (const KeyMove& move : kKeyMoves) {
      SCOPED_TRACE(std::string(move.name) + ", then " + next.name);
      Show({});
      KxEditor& e = *Editor();
      e.SetLanguageFarsi();
      Put(Note());
      PressAll(move.moves);
      PressAll(move.selects);
      if (move.deletes) Press(VK_DELETE);
      const int place = e.HasSelection() ? e.SelStart() : e.Caret().bufPtr;
      // What is typed replaces the selection before a Latin word, or goes
      // in before one: where a typed run would skip the word.
      ASSERT_EQ(Text().substr(static_cast<std::size_t>(e.HasSelection() ? e.SelEnd() : place), 3), "coD");
      TypeNext(next);
      const std::string byKeys = Text();
      const int caretByKeys = e.Caret().bufPtr;
      // A digit joins the number or the Latin word beside it.
      if (next.typed != U'5') {
        EXPECT_EQ(caretByKeys, place + 1);
      }

      // The same text, in the same view, the selection taken, and the caret
      // put at the same place by the mouse.
      Put(Note());
      PressAll(move.moves);
      PressAll(move.selects);
      if (e.HasSelection()) Press(VK_DELETE);
      const POINT click = CaretPoint();
      AdvanceClock(1000);  // no double click with the row before
      InjectMouseMove(click);
      InjectMouseButton(WM_LBUTTONDOWN, click);
      InjectMouseButton(WM_LBUTTONUP, click);
      PumpUntilIdle();
      ASSERT_EQ(e.Caret().bufPtr, place);
      TypeNext(next);
      EXPECT_EQ(byKeys, Text());
      EXPECT_EQ(caretByKeys, e.Caret().bufPtr);
    }
  }
}
