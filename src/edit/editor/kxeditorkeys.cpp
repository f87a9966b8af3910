// Keyboard navigation and selection: the key bindings, caret moves by byte,
// word, row and page, the rules that keep the caret in view, and Shift
// selection. In a right-to-left note the Left arrow moves forward in the
// text and the Right arrow backward; a left-to-right note mirrors them.
#include <algorithm>

#include "edit/editor/kxeditor.h"
#include "platform/focus.h"
#include "platform/keys.h"

// The state's high bit means the key is down; the low bit only tells a toggle, so it is masked
// off.
bool KxEditor::IsCtrlDown() { return (platform::GetKeyState(platform::VK_CONTROL) & 0x8000) != 0; }
bool KxEditor::IsShiftDown() { return (platform::GetKeyState(platform::VK_SHIFT) & 0x8000) != 0; }

// Each case acts on the caret, then the shared tail sorts out the selection, the repaint and the
// move report. A case that returns skips that tail and so leaves the selection and the typed run
// as they stand.
void KxEditor::OnKeyDown(int key) {
  using namespace platform;
  // A copy taken before any move: ExtendSelection finds the end to drag by the old position, and
  // ReportCaretMove is given it too.
  const edit::CaretRecord saved = st_.caret;
  Inform(kKeyDown);
  if (!HasBuffer()) return;
  bool repaint = false;
  bool extend = IsShiftDown();
  switch (key) {
    case VK_TAB:
      Inform(kTabKey);
      break;
    // Ctrl arrives as a key of its own before Ctrl+Insert. Falling through to the tail would clear
    // the selection that is about to be copied.
    case VK_CONTROL:
      return;
    case VK_ESCAPE:
      Inform(kEscape);
      return;
    case VK_PRIOR:
      if (st_.singleLine) return;
      KeyPageUp(repaint);
      break;
    case VK_NEXT:
      if (st_.singleLine) return;
      KeyPageDown(repaint);
      break;
    case VK_END:
      KeyEnd(repaint);
      break;
    case VK_HOME:
      KeyHome(repaint);
      break;
    case VK_LEFT:
      KeyLeft(repaint);
      break;
    case VK_RIGHT:
      KeyRight(repaint);
      break;
    case VK_UP:
      if (st_.singleLine) return;
      KeyUp(repaint);
      break;
    case VK_DOWN:
      if (st_.singleLine) return;
      KeyDown(repaint);
      break;
    case VK_INSERT:
      if (IsCtrlDown()) {
        Copy();
        return;
      }
      if (IsShiftDown()) {
        PasteText();
        repaint = true;
        // Shift belongs to the shortcut here. Left set, extend would make a selection out of the
        // distance the paste moved the caret.
        extend = false;
      }
      break;
    case VK_DELETE:
      if (IsShiftDown()) {
        Cut();
        extend = false;
      } else if (!HasSelection()) {
        TypeChar(kDeleteKey);
        return;
      } else {
        DeleteSel();
        repaint = true;
      }
      break;
    default:
      return;
  }
  // A key that moves the caret or changes the selection ends the typed run
  // as a click does. Its code is no typed byte: the arrows, Home, End and
  // the page keys are '!' to '(', Insert and Delete '-' and '.', signs that
  // would read as the end of a Latin run just typed.
  st_.lastPrevLeter = 0;
  if (extend) {
    ExtendSelection(saved);
    // Shift moves that return to their anchor leave both ends equal but not -1: from 5 to 6 and
    // back gives 5..5. HasSelection is false for that, so selStart is tested as well.
    keysSelected_ = true;
  } else if (HasSelection() || st_.selStart != -1) {
    ClearSelection();
    repaint = true;
  }
  if (repaint) {
    SetVScrollPos(st_.startLine);
    Invalidate(false);
  }
  UpdateCaret();
  ReportCaretMove(saved);
}

// ---- Moves within and between rows ----

void KxEditor::StepForward() {
  // The byte passed over is the one at the caret, so its width is read before bufPtr moves.
  // StepBack moves first and reads after, which makes the two exact opposites: with width 8 in a
  // right-to-left note, x goes 100, 92, 100.
  const int w = GetCharWidth(At(st_.caret.bufPtr));
  ++st_.caret.bufPtr;
  ++st_.caret.letterNo;
  st_.caret.posX += st_.leftToRight ? w : -w;
  AutoScrollH();
}

void KxEditor::StepBack() {
  --st_.caret.bufPtr;
  --st_.caret.letterNo;
  const int w = GetCharWidth(At(st_.caret.bufPtr));
  st_.caret.posX += st_.leftToRight ? -w : w;
  AutoScrollH();
}

void KxEditor::KeyLeft(bool& repaint) {
  if (st_.leftToRight)
    MoveBack(platform::VK_LEFT, repaint);
  else
    MoveForward(platform::VK_LEFT, repaint);
}

void KxEditor::KeyRight(bool& repaint) {
  if (st_.leftToRight)
    MoveForward(platform::VK_RIGHT, repaint);
  else
    MoveBack(platform::VK_RIGHT, repaint);
}

// One byte (with Ctrl one word) forward; at a line end or where a wrapped
// row ends, to the start of the next row.
void KxEditor::MoveForward(int key, bool& repaint) {
  ScrollCaretLineIntoView(key, repaint);
  ScrollCaretIntoViewH(repaint);
  edit::CaretRecord& c = st_.caret;
  if (c.bufPtr >= Len()) return;
  const std::uint8_t b = At(c.bufPtr);
  const bool rowEnds = RowBreaks(c.lineNo) && c.bufPtr >= RowEnd(c.lineNo);
  // A wrapped row can end without any CR or LF, so with wrap the position is compared with the
  // row's end too.
  if (b == edit::kCR || b == edit::kLF || (st_.wordWrap && rowEnds)) {
    if (!RowBreaks(c.lineNo)) return;
    // The caret is on the last visible row, so the view moves down one with it. With startLine 10
    // and 20 rows a page, row 29 scrolls to 11 and row 30 becomes the last one shown.
    if (c.lineNo + 1 == st_.startLine + rowsPerPage_) {
      ++st_.startLine;
      repaint = true;
    }
    CaretToRowStart(c.lineNo + 1);
  } else if (IsCtrlDown()) {
    WordForward();
  } else {
    StepForward();
  }
  ScrollCaretIntoViewH(repaint);
}

// One byte (with Ctrl one word) back; at a row start, to the end of the
// row before.
void KxEditor::MoveBack(int key, bool& repaint) {
  ScrollCaretLineIntoView(key, repaint);
  ScrollCaretIntoViewH(repaint);
  edit::CaretRecord& c = st_.caret;
  if (c.bufPtr == 0) return;
  if (c.bufPtr == c.linePtr) {
    if (c.lineNo > 0) {
      if (c.lineNo == st_.startLine) {
        --st_.startLine;
        repaint = true;
      }
      // The order matters: MoveToRowEnd reads the caret's lineNo and linePtr, which must already
      // be those of the row before.
      CaretToRowStart(c.lineNo - 1);
      MoveToRowEnd();
    }
  } else if (IsCtrlDown()) {
    WordBack();
  } else {
    StepBack();
  }
  ScrollCaretIntoViewH(repaint);
}

// Word moves stay inside the caret's row and move at least one byte.
void KxEditor::WordForward() {
  edit::CaretRecord& c = st_.caret;
  const int rowEnd = RowEnd(c.lineNo);
  auto stop = [&](int p) { return p >= Len() || p >= rowEnd || At(p) == edit::kBlank || At(p) == edit::kCR; };
  // The first byte is passed untested, so a caret standing on a blank still moves. One blank after
  // the word is then skipped: in "ab cd" the caret goes from 0 to 3.
  int p = c.bufPtr;
  do ++p;
  while (!stop(p));
  if (p < rowEnd && At(p) == edit::kBlank) ++p;
  // The inner max keeps a caret already beyond the row's end from being pulled back.
  c.bufPtr = std::min(p, std::max(rowEnd, c.bufPtr));
  c.letterNo = c.bufPtr - c.linePtr;
  ComputeCaretX();
}

void KxEditor::WordBack() {
  edit::CaretRecord& c = st_.caret;
  // MoveBack calls this only past the row start, so p begins inside the row. The left-to-right
  // loop stops on the blank, the other just after it: from 5 in "ab cd" they reach 2 and 3.
  int p = c.bufPtr - 1;
  if (st_.leftToRight) {
    while (p > c.linePtr && p > 0 && At(p) != edit::kBlank) --p;
  } else {
    while (p > 0 && At(p - 1) != edit::kBlank && At(p - 1) != edit::kLF && !(st_.wordWrap && p <= c.linePtr)) --p;
  }
  c.bufPtr = std::max(p, c.linePtr);
  c.letterNo = c.bufPtr - c.linePtr;
  ComputeCaretX();
}

void KxEditor::KeyUp(bool& repaint) {
  edit::CaretRecord& c = st_.caret;
  if (c.lineNo == 0) {
    if (c.bufPtr > 0) {
      c.bufPtr = 0;
      c.letterNo = 0;
      ComputeCaretX();
      AutoScrollH();
    }
    return;
  }
  // Only a visible caret steps here. For a row out of view ScrollCaretLineIntoView makes the step
  // itself, and doing both would move two rows. Either way just lineNo changes, and SnapCaretToX
  // derives the rest from it.
  const bool visible = c.lineNo >= st_.startLine && c.lineNo < st_.startLine + rowsPerPage_;
  if (visible) {
    --c.lineNo;
    if (c.lineNo == st_.startLine - 1) {
      --st_.startLine;
      repaint = true;
    }
  }
  ScrollCaretLineIntoView(platform::VK_UP, repaint);
  SnapCaretToX();
}

void KxEditor::KeyDown(bool& repaint) {
  edit::CaretRecord& c = st_.caret;
  const int last = rows_.Count() - 1;
  if (c.lineNo >= last) {
    if (c.bufPtr < Len()) {
      c.bufPtr = Len();
      c.letterNo = c.bufPtr - c.linePtr;
      ComputeCaretX();
      AutoScrollH();
    }
    return;
  }
  const bool visible = c.lineNo >= st_.startLine && c.lineNo < st_.startLine + rowsPerPage_;
  if (visible) {
    c.lineNo = std::min(c.lineNo + 1, last);
    if (c.lineNo == st_.startLine + rowsPerPage_) {
      ++st_.startLine;
      repaint = true;
    }
  }
  ScrollCaretLineIntoView(platform::VK_DOWN, repaint);
  SnapCaretToX();
}

void KxEditor::KeyPageDown(bool& repaint) {
  edit::CaretRecord& c = st_.caret;
  const int last = rows_.Count() - 1;
  if (c.lineNo >= st_.startLine && c.lineNo < st_.startLine + rowsPerPage_) {
    // A page moves one row less than it shows, so one row stays in sight: with 20 rows, start 0
    // and caret row 5 become 19 and 24.
    st_.startLine = std::min(st_.startLine + rowsPerPage_ - 1, std::max(last, 0));
    c.lineNo = std::min(c.lineNo + rowsPerPage_ - 1, last);
  }
  ScrollCaretLineIntoView(platform::VK_NEXT, repaint);
  ScrollCaretIntoViewH(repaint);
  SnapCaretToX();
  repaint = true;
}

void KxEditor::KeyPageUp(bool& repaint) {
  edit::CaretRecord& c = st_.caret;
  if (c.lineNo >= st_.startLine && c.lineNo < st_.startLine + rowsPerPage_) {
    // Tested before startLine changes, since a result of 0 would no longer tell whether the view
    // had moved.
    if (st_.startLine > 0) repaint = true;
    st_.startLine = std::max(st_.startLine - rowsPerPage_ + 1, 0);
    c.lineNo = std::max(c.lineNo - rowsPerPage_ + 1, 0);
  }
  ScrollCaretLineIntoView(platform::VK_PRIOR, repaint);
  ScrollCaretIntoViewH(repaint);
  SnapCaretToX();
}

void KxEditor::KeyHome(bool& repaint) {
  edit::CaretRecord& c = st_.caret;
  if (IsCtrlDown()) {
    CaretToRowStart(0);
    if (st_.startLine != 0) {
      st_.startLine = 0;
      repaint = true;
    }
    ScrollCaretIntoViewH(repaint);
    return;
  }
  ScrollCaretLineIntoView(platform::VK_HOME, repaint);
  CaretToRowStart(c.lineNo);
  ScrollCaretIntoViewH(repaint);
}

void KxEditor::KeyEnd(bool& repaint) {
  if (IsCtrlDown()) {
    const int last = rows_.Count() - 1;
    CaretToRowStart(last);
    MoveToRowEnd();
    if (last >= st_.startLine + rowsPerPage_ || last < st_.startLine) {
      // Puts the last row at the bottom of the view: 100 rows with 20 a page start at 80. A text
      // shorter than a page starts at 0.
      st_.startLine = std::max(rows_.Count() - rowsPerPage_, 0);
      repaint = true;
    }
    ScrollCaretIntoViewH(repaint);
    return;
  }
  ScrollCaretLineIntoView(platform::VK_END, repaint);
  MoveToRowEnd();
  if (!st_.wordWrap) ScrollCaretIntoViewH(repaint);
}

// The caret stands after the row's last byte, still on the row.
void KxEditor::MoveToRowEnd() {
  edit::CaretRecord& c = st_.caret;
  c.bufPtr = RowEnd(c.lineNo);
  c.letterNo = c.bufPtr - c.linePtr;
  ComputeCaretX();
}

// Vertical moves keep the caret's x: the byte boundary of the row nearest to it.
void KxEditor::SnapCaretToX() {
  edit::CaretRecord& c = st_.caret;
  // Callers may have changed lineNo alone, so linePtr, bufPtr and letterNo are rebuilt from it
  // here. The clamp needs at least one row to exist.
  c.lineNo = std::clamp(c.lineNo, 0, rows_.Count() - 1);
  c.linePtr = GetRowStart(c.lineNo);
  const int target = c.posX;
  const int end = RowEnd(c.lineNo);
  const bool ltr = st_.leftToRight;
  int x = RowStartX(), p = c.linePtr, lastWidth = 0;
  while (p < end && (ltr ? x < target : x > target)) {
    lastWidth = GetCharWidth(At(p));
    x += ltr ? lastWidth : -lastWidth;
    ++p;
  }
  // The walk stops at the first boundary at or past the target, so the one before may be nearer.
  // Left to right from 0 with widths of 8, target 19 stops at 24 and goes back to 16; target 20 is
  // a tie and stays at 24.
  if (p > c.linePtr && lastWidth > 0) {
    const int before = ltr ? x - lastWidth : x + lastWidth;
    if (std::abs(before - target) < std::abs(x - target)) {
      --p;
      x = before;
    }
  }
  // A mark stays with the glyph before it.
  while (p < end && edit::IsZeroWidthMark(At(p))) ++p;
  c.bufPtr = p;
  c.letterNo = p - c.linePtr;
  // The snapped x replaces the old one, so the next vertical move aims from this boundary.
  c.posX = x;
}

void KxEditor::SetCaretX(int x) {
  st_.caret.posX = x;
  SnapCaretToX();
}

void KxEditor::ScrollCaretLineIntoView(int key, bool& repaint) {
  using namespace platform;
  if (st_.singleLine) return;
  edit::CaretRecord& c = st_.caret;
  const int rows = rowsPerPage_, last = rows_.Count() - 1;
  const int row = c.lineNo;
  // A page of no rows counts as one, so a caret on startLine is still in view.
  if (row >= st_.startLine && row < st_.startLine + std::max(rows, 1)) return;
  const bool above = row < st_.startLine;
  switch (key) {
    case VK_PRIOR:
      // The arrow and page keys take their step from the hidden row here, and the view follows.
      // With 20 rows, Page Up from row 60 below the view gives caret row 41 and start 22, the
      // caret on the bottom row.
      c.lineNo = above ? std::max(row - rows + 1, 0) : row - rows + 1;
      st_.startLine = above ? c.lineNo : std::max(row - 2 * rows + 2, 0);
      break;
    case VK_NEXT:
      c.lineNo = std::min(row + rows - 1, last);
      st_.startLine = above ? c.lineNo : c.lineNo - rows + 1;
      break;
    case VK_UP:
      c.lineNo = above ? std::max(row - 1, 0) : row - 1;
      st_.startLine = above ? c.lineNo : c.lineNo - rows + 1;
      break;
    case VK_DOWN:
      c.lineNo = above ? row + 1 : std::min(row + 1, last);
      st_.startLine = above ? c.lineNo : c.lineNo - rows + 1;
      break;
    default:
      // Other keys keep the caret's row and move only the view, to show it at the top or the
      // bottom.
      st_.startLine = above ? row : row - rows + 1;
      SetVScrollPos(std::max(st_.startLine, 0));
      break;
  }
  // With a page of no rows the sums above can pass the last row: row - rows + 1 is then row + 1.
  c.lineNo = std::clamp(c.lineNo, 0, std::max(last, 0));
  st_.startLine = std::clamp(st_.startLine, 0, std::max(last, 0));
  repaint = true;
}

void KxEditor::ScrollCaretIntoViewH(bool& repaint) {
  if (st_.wordWrap) return;
  const int h = GetHScrollPos();
  if (st_.caret.posX - 2 < h || st_.caret.posX > h + st_.xSize) {
    // The new position leaves 5 to the left of the caret, more than the margin of 2 tested above,
    // so the same caret does not ask for another scroll.
    SetHScrollPos(st_.caret.posX - 5);
    repaint = true;
  }
}

void KxEditor::AutoScrollH() {
  if (st_.wordWrap) return;
  const int h = GetHScrollPos();
  // Scrolls by whole pages of the bar, where ScrollCaretIntoViewH sets a position measured from
  // the caret.
  if (st_.caret.posX > 0 && st_.caret.posX < h) {
    HScrollPageUp();
    OnHScroll();
  } else if (st_.caret.posX > h + st_.xSize) {
    HScrollPageDown();
    OnHScroll();
  }
}

void KxEditor::ExtendSelection(const edit::CaretRecord& saved) {
  const int o = saved.bufPtr, caret = st_.caret.bufPtr;
  int first = std::min(saved.lineNo, st_.caret.lineNo), last = std::max(saved.lineNo, st_.caret.lineNo);
  // The end the caret stood on moves with it, and the other end is the anchor.
  if (st_.selStart != -1 && o == st_.selStart) {
    st_.selStart = caret;
  } else if (st_.selEnd != -1 && o == st_.selEnd) {
    st_.selEnd = caret;
  } else {
    st_.selStart = o;
    st_.selEnd = caret;
    // A selection that did not touch the old caret is dropped here. Its highlight may lie outside
    // the rows the caret crossed, so their range is not used.
    first = st_.startLine;
    last = -1;
  }
  // The moving end may cross the anchor: with 5..9 and the caret going from 5 to 12, the ends
  // become 12 and 9 and are put back in order as 9..12.
  if (st_.selEnd < st_.selStart) std::swap(st_.selStart, st_.selEnd);
  InvalidateLines(first, last);
}
