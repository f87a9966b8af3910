// The edit engine's text model: anchoring and scrolling, selections,
// limits, the mask, the mouse and the focus, and the clipboard keys.
#include "edit/editfixture.h"
#include "platform/caret.h"
#include "platform/sysmetrics.h"
#include "toolkit/textout.h"

using namespace edittest;
using namespace platform;

namespace {

// The client x where the boundary before a character stands, on the screen.
POINT ScreenPoint(KxSuperEdit* engine, int x) {
  // The row 5 only has to fall inside the window; ClientToScreen then rewrites the point in place,
  // so the caller gets coordinates ready for the injected mouse.
  POINT p{x, 5};
  engine->ClientToScreen(p);
  return p;
}

}  // namespace

// With no text, 0 is the one index a point can map to. Asking the other way, an index past the end
// or below zero has no place and answers -1, which a caller must not take for an x.
TEST_F(EditTest, AnEmptyEngineAnswersZeroForAnyPoint) {
  auto edit = MakeEdit(0, 0);
  EXPECT_EQ(edit->Inner()->CharFromPos(50), 0);
  EXPECT_EQ(edit->Inner()->PosFromChar(1), -1);
  EXPECT_EQ(edit->Inner()->PosFromChar(-1), -1);
}

TEST_F(EditTest, SetTextPlacesTheCaretAtTheReadingEndAndKeepsRightToLeftTextFlushRight) {
  // Modes 1 and 2 read towards the left, so the caret rests at index 0; modes 0 and 3 leave it
  // after the fourth character.
  struct Case {
    int language, mode;
    bool caretAtZero;
  } cases[] = {{0, 0, false}, {0, 3, false}, {1, 1, true}, {0, 2, true}};
  for (const Case& c : cases) {
    auto edit = MakeEdit(c.language, c.mode);
    KxSuperEdit* engine = edit->Inner();
    engine->SetText("1234", false);
    // The text's right end: the window's, less the caret's column.
    const int width = engine->GetClientRect().Width() - 1;
    EXPECT_EQ(engine->CaretIndex(), c.caretAtZero ? 0 : 4) << c.mode;
    if (c.caretAtZero) {
      // Index 4 is the text's length: PosFromChar also answers for the boundary after the last
      // character.
      EXPECT_EQ(engine->PosFromChar(4), width) << c.mode;
      // Deleting keeps it flush right.
      engine->SetSelRange(1, 3, false);
      // Removing 1 to 3 leaves two characters, so the boundary asked for next is index 2, and it
      // must have moved back to the right edge.
      engine->ClearSelection();
      EXPECT_EQ(engine->PosFromChar(engine->GetTextLength()), width) << c.mode;
    } else {
      EXPECT_EQ(engine->PosFromChar(0), 0) << c.mode;
    }
  }
}

TEST_F(EditTest, SelectingAllPutsTheCaretByDirectionAndFlag) {
  struct Case {
    int mode;
    bool caretFlag;
    // The flag swaps the end that gets the caret: mode 1 goes from 0 to 5, mode 0 from 5 to 0. The
    // selection itself stays 0 to 5 in all four rows.
    int caret;
  } cases[] = {{1, false, 0}, {1, true, 5}, {0, false, 5}, {0, true, 0}};
  for (const Case& c : cases) {
    auto edit = MakeEdit(c.mode == 0 ? 0 : 1, c.mode);
    KxSuperEdit* engine = edit->Inner();
    engine->SetText("abcde", false);
    engine->SetSel(0xFFFF0000u, c.caretFlag);
    int start = 0, end = 0;
    engine->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(engine->CaretIndex(), c.caret) << c.mode << c.caretFlag;
  }
}

TEST_F(EditTest, SelectionBoundsAreClamped) {
  auto edit = MakeEdit(0, 0);
  KxSuperEdit* engine = edit->Inner();
  engine->SetText("abcdef", false);
  // A start of -1 collapses the selection at the end, whatever the end says. Other out-of-range
  // values become the length, 6, and the pair is then put in order: -5 and 2 give 6 and 2, hence 2
  // to 6.
  struct Case {
    int start, end, selStart, selEnd;
  } cases[] = {{-1, 3, 6, 6}, {-5, 2, 2, 6}, {-5, -1, 6, 6}, {4, 1, 1, 4}, {2, -1, 2, 6}, {2, 99, 2, 6}};
  for (const Case& c : cases) {
    engine->SetSelRange(c.start, c.end, false);
    int start = 0, end = 0;
    engine->GetSel(start, end);
    EXPECT_EQ(start, c.selStart) << c.start << " " << c.end;
    EXPECT_EQ(end, c.selEnd) << c.start << " " << c.end;
  }
}

TEST_F(EditTest, ACaretLeavingTheWindowComesBackAThirdOfItsWidthInside) {
  auto edit = MakeEdit(0, 0, 300, 302);
  KxSuperEdit* engine = edit->Inner();
  const int width = engine->GetClientRect().Width() - 1;  // less the caret's column
  const int average = engine->Font().font->Metrics().tmAveCharWidth;
  // Stops the test before the next line could divide by zero.
  ASSERT_GT(average, 0);
  // Both divisions drop their remainder, so the step is a whole number of average characters. With
  // a width of 299 and an average of 7, that is 42 characters, a third is 14, and the step is 98
  // pixels.
  const int third = ((width / average) / 3) * average;
  engine->SetText(std::string(150, 'x'), false);
  // At the end of a long text the caret stands at the right edge, in its
  // own column.
  EXPECT_EQ(engine->CaretX(), width);
  Type("{Home}");
  EXPECT_EQ(engine->CaretX(), 0);
  int previous = 0;
  // While the view stands still the caret's x grows with the keys; the first time it falls, the
  // text has scrolled, and the loop stops there to measure where the caret landed.
  for (int i = 0; i < 150; ++i) {
    Type("{Right}");
    if (engine->CaretX() < previous) break;
    previous = engine->CaretX();
  }
  EXPECT_EQ(engine->CaretX(), width - third);
  // Near the end, the end of the text meets the edge instead.
  Type("{End}{Home}");
  engine->SetText(std::string(150, 'x'), false);
  const int step = toolkit::TextWidth("x", engine->Font(), foundation::Language::English);
  // Two characters remain right of the caret. If they are narrower than a third of the window,
  // scrolling the full third would leave a gap after the text, so the caret stands just their
  // width from the edge.
  engine->SetSelRange(150 - 2, 150 - 2, false);
  EXPECT_EQ(engine->CaretX(), width - std::min(2 * step, third));
}

TEST_F(EditTest, TheLimitCutsWhatDoesNotFit) {
  // A limit of 0 given here means the default of 199, whereas 0 sent with EM_LIMITTEXT below lifts
  // the limit.
  auto edit = MakeEdit(0, 0, 0);
  KxSuperEdit* engine = edit->Inner();
  EXPECT_EQ(engine->Limit(), 199u);
  engine->SetText("abcdefgh", false);
  // Lowering the limit cuts text that is already in the edit, not just what comes later.
  engine->SendMessage(EM_LIMITTEXT, 5);
  EXPECT_EQ(engine->GetText(false), "abcde");
  engine->SendMessage(EM_LIMITTEXT, 0);
  EXPECT_EQ(engine->Limit(), KxSuperEdit::kNoLimit);
  // The selection is empty, so the 300 characters are added to the five kept: 305, well past the
  // default limit.
  engine->ReplaceSel(std::string(300, 'z'), false);
  EXPECT_EQ(engine->GetTextLength(), 305);
  EXPECT_EQ(engine->SendMessage(EM_LINELENGTH), 305);
}

TEST_F(EditTest, AMaskShowsTheTextAsARowOfItsCharacter) {
  auto plain = MakeEdit(0, 0);
  // Four real asterisks in an unmasked edit give the positions the masked one must match;
  // measuring the hidden letters would give other widths.
  plain->Inner()->SetText("****", false);
  auto masked = MakeEdit(0, 0);
  masked->Inner()->SetPasswordChar('*');
  masked->Inner()->SetText("abcd", false);
  EXPECT_EQ(masked->Inner()->PosFromChar(2), plain->Inner()->PosFromChar(2));
  EXPECT_EQ(masked->Inner()->CaretX(), plain->Inner()->CaretX());
  EXPECT_EQ(masked->Inner()->GetText(false), "abcd");
}

TEST_F(EditTest, ADragOutsideTheWindowScrollsTenCharactersPerMove) {
  auto edit = MakeEdit(0, 0);
  KxSuperEdit* engine = edit->Inner();
  engine->SetText(std::string(25, 'm'), false);
  const int x = engine->PosFromChar(25) - 1;
  InjectMouseMove(ScreenPoint(engine, x));
  InjectMouseButton(WM_LBUTTONDOWN, ScreenPoint(engine, x));
  PumpUntilIdle();
  // Read from the engine, as the press one pixel inside the last character may round to either
  // side of it. This index is the selection's fixed end during the drag.
  const int fixed = engine->CaretIndex();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    InjectMouseMove(ScreenPoint(engine, -20 - i));
    // The move has to be handled before the caret is read, or the list would hold the old index.
    PumpUntilIdle();
    seen.push_back(engine->CaretIndex());
  }
  InjectMouseButton(WM_LBUTTONUP, ScreenPoint(engine, -30));
  PumpUntilIdle();
  // From 25 the caret would go to 15, 5, 0 and 0: the third move stops at the start of the text.
  EXPECT_EQ(seen, (std::vector<int>{fixed - 10, fixed - 20, 0, 0}));
  int start = 0, end = 0;
  engine->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, fixed);
}

TEST_F(EditTest, ADoubleClickSelectsAWord) {
  auto edit = MakeEdit(0, 0);
  KxSuperEdit* engine = edit->Inner();
  engine->SetText("ab cd", false);
  auto doubleClick = [&](int index) {
    // The middle of the character keeps the click clear of the boundaries on both sides.
    const int x = (engine->PosFromChar(index) + engine->PosFromChar(index + 1)) / 2;
    InjectClick(ScreenPoint(engine, x));
    InjectClick(ScreenPoint(engine, x));
    PumpUntilIdle();
    // Lets the double-click time run out, so the next pair of clicks does not count as a
    // continuation of this one.
    AdvanceClock(1000);
    int start = 0, end = 0;
    engine->GetSel(start, end);
    return std::make_pair(start, end);
  };
  EXPECT_EQ(doubleClick(4), std::make_pair(3, 5));
  // The blank after a word is selected with it, hence 3 and not 2.
  EXPECT_EQ(doubleClick(0), std::make_pair(0, 3));
}

TEST_F(EditTest, TheFocusFromTabSelectsAllAndFromTheMouseKeepsTheCaret) {
  auto edit = MakeEdit(0, 0);
  KxSuperEdit* engine = edit->Inner();
  engine->SetText("abcd", false);
  engine->SetSelRange(2, 2, false);
  host.SetFocus();
  // Tab is still down when the engine gets the focus, and that is what makes it select all. The
  // second time the key is up, so the caret stays at 2.
  InjectKey(VK_TAB, true);
  PumpUntilIdle();
  engine->SetFocus();
  InjectKey(VK_TAB, false);
  PumpUntilIdle();
  int start = 0, end = 0;
  engine->GetSel(start, end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 4));
  engine->SetSelRange(2, 2, false);
  host.SetFocus();
  engine->SetFocus();
  engine->GetSel(start, end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(2, 2));
  EXPECT_EQ(GetCaretState().owner, engine);
}

// The clipboard.

TEST_F(EditTest, CtrlInsertCopiesTheSelectionInReadingOrderAsUnicode) {
  auto edit = MakeEdit(1, 1);
  // In the key strings "~" holds Ctrl and "^" holds Shift. The copy made here has no selection, so
  // the clipboard must still be empty.
  Type(KeysOf("سلام ") + "~{Ins}");
  EXPECT_FALSE(clipboard.GetText()) << "nothing selected, nothing copied";
  edit->Inner()->SetSel(0xFFFF0000u, false);
  Type("~{Ins}");
  EXPECT_EQ(clipboard.GetText().value_or(""), "سلام ");
}

TEST_F(EditTest, ShiftDeleteWithoutASelectionCopiesTheWholeTextAndKeepsIt) {
  auto edit = MakeEdit(0, 1);
  Type(KeysOf("کتاب "));
  Type("^{Del}");
  EXPECT_EQ(clipboard.GetText().value_or(""), "کتاب ");
  EXPECT_EQ(edit->Inner()->GetText(true), Glyphs("کتاب ", 0));
  // With a selection the selection goes.
  edit->Inner()->SetSelRange(0, 1, false);
  // Index 0 is the leftmost glyph on the screen, which is the blank typed last. It is cut, and the
  // word remains.
  Type("^{Del}");
  EXPECT_EQ(clipboard.GetText().value_or(""), " ");
  EXPECT_EQ(edit->Inner()->GetText(true), Glyphs("کتاب", 0));
}

TEST_F(EditTest, PastingIntoRightToLeftTextDropsAnEndingLineBreakAndKeepsTheCaretLeft) {
  auto edit = MakeEdit(1, 1);
  clipboard.SetText("علي\r\n");
  Type("^{Ins}");
  EXPECT_EQ(edit->Inner()->GetText(true), Glyphs("علي", 1));
  EXPECT_EQ(edit->Inner()->CaretIndex(), 0);
  // Nothing on the clipboard: nothing changes.
  clipboard.Clear();
  Type("^{Ins}");
  EXPECT_EQ(edit->Inner()->GetText(true), Glyphs("علي", 1));
}

TEST_F(EditTest, ArabicTextGoesToTheClipboardAndComesBackTheSame) {
  auto from = MakeEdit(1, 1);
  Type(KeysOf("في مدرسة "));
  from->Inner()->SetSel(0xFFFF0000u, false);
  Type("~{Ins}");
  EXPECT_EQ(clipboard.GetText().value_or(""), "في مدرسة ");
  // Type names no edit: the keys go to the one made last, so the paste lands here while the first
  // edit lives on for the comparison.
  auto to = MakeEdit(1, 1);
  Type("^{Ins}");
  EXPECT_EQ(Bytes(to->Inner()->GetText(true)), Bytes(from->Inner()->GetText(true)));
}

TEST_F(EditTest, LatinTextUsesThePlainClipboardKeys) {
  auto edit = MakeEdit(0, 0);
  Type("Tavelon");
  edit->Inner()->SetSelRange(0, 3, false);
  Type("~c");
  EXPECT_EQ(clipboard.GetText().value_or(""), "Tav");
  // End drops the selection first; otherwise the paste would replace "Tav" instead of adding to
  // the text.
  Type("{End}~v");
  EXPECT_EQ(edit->Inner()->GetText(false), "TavelonTav");
}

TEST_F(EditTest, AMaskedEditPutsNothingOnTheClipboard) {
  auto edit = MakeEdit(0, 0);
  edit->Inner()->SetPasswordChar('*');
  Type("secret");
  edit->Inner()->SetSel(0xFFFF0000u, false);
  // Shift+Delete must neither copy nor cut here, even with everything selected.
  Type("~c~{Ins}^{Del}");
  EXPECT_FALSE(clipboard.GetText());
  EXPECT_EQ(edit->Inner()->GetText(false), "secret");
}
