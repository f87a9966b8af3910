// The mouse and the scroll bars: the caret placed by a click, a word
// selected by a double click, a selection made by dragging (scrolling while
// the mouse is held outside the text), a selection dragged elsewhere, the
// scroll events and the wheel; and the editor's message map.
#include <algorithm>
#include <utility>

#include "edit/editor/kxeditor.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "toolkit/kxsuperscrollbar.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

namespace {

// Turns window messages into caret moves, selections, text moves and scrolling. A press places the
// caret first, since whether it fell inside the selection is judged from the caret; it then either
// starts a new selection or arms a timer that turns the press into a drag of the selected text.
// Moves, timer ticks and the release read the flags the press left (buttonDown_,
// pressedInSelection_, dragging_), and the release ends the gesture and gives the capture back.
// While the pointer is outside the text, a second timer moves the caret. Scrolling changes
// st_.startLine, from which clicks and painting both work out their rows.
constexpr const char* kEditorClass = "TavelonEditor";
// Where the pointer is relative to the text area; kept in autoScrollDir_, it tells each
// auto-scroll tick which way to move the caret.
enum Zone { kLeftOfText = 0, kBelowText = 1, kAboveText = 2, kInsideText = 3, kRightOfText = 4 };

}  // namespace

platform::LRESULT KxEditor::WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
  using namespace platform;
  switch (msg) {
    case WM_CHAR:
      OnChar(static_cast<int>(wParam));
      return 0;
    case WM_ERASEBKGND:
      EraseRect(reinterpret_cast<DC*>(wParam), GetClientRect());
      return 1;
    case WM_GETDLGCODE:
      return Window::WindowProc(msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_KEYUP:
      // A selection the keys made is made once Shift comes up.
      if (wParam == VK_SHIFT && std::exchange(keysSelected_, false)) OfferSelection();
      return Window::WindowProc(msg, wParam, lParam);
    case WM_KILLFOCUS:
      // With the focus gone, the release of Shift would go to another window, so the pending offer
      // is made here. The exchange clears the flag, so one selection is not offered twice.
      if (std::exchange(keysSelected_, false)) OfferSelection();
      OnKillFocus();
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_SIZE:
      // A minimized window would report an empty size, and OnSize would wrap the whole text again
      // to that width.
      if (wParam != SIZE_MINIMIZED) OnSize(LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_SCROLL_NOTIFY:
      return OnScrollNotify(wParam, lParam);
    case WM_MOUSEWHEEL:
      OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 1;
    case WM_SETCURSOR:
      // Without a cursor of its own the editor leaves the message to the base window, and so to
      // the class cursor.
      if (cursor_) {
        OnSetCursor();
        return 1;
      }
      break;
    default:
      break;
  }
  return Window::WindowProc(msg, wParam, lParam);
}

bool KxEditor::Create(const platform::RECT& rect, platform::Window* parent, int id) {
  // The static initializer runs at the first Create alone, so further editors reuse the registered
  // class.
  static const bool registered = [] {
    platform::WindowClass wc;
    wc.name = kEditorClass;
    // Without this style Windows sends a second plain press in place of WM_LBUTTONDBLCLK.
    wc.style = platform::CS_DBLCLKS;
    wc.cursor = platform::IDC_IBEAM;
    platform::RegisterClass(wc);
    return true;
  }();
  (void)registered;
  return Window::Create(kEditorClass, "Editor", platform::WS_CHILD | platform::WS_VISIBLE, rect, parent, id);
}

// ---- Clicks and dragging ----

void KxEditor::SetCaretFromPoint(int x, int y) {
  // Counts the rows that really stand on the page, at least one, so a click below the text lands
  // on the last of them. With 10 rows, startLine 7, 5 rows a page and a line height of 20, visible
  // is 3; y = 200 becomes 59, and 59 / 20 + 7 gives row 9.
  const int visible = std::max(1, std::min(rows_.Count(), st_.startLine + rowsPerPage_) - st_.startLine);
  y = std::clamp(y, 0, visible * lineHeight_ - 1);
  st_.caret.lineNo = std::min(y / lineHeight_ + st_.startLine, rows_.Count() - 1);
  // Unwrapped rows are painted shifted left by the scroll position, so it is added back to get the
  // x within the row.
  if (!st_.wordWrap) x += GetHScrollPos();
  SetCaretX(x);
}

// Tests the caret, not a point, so SetCaretFromPoint must have run. Both ends count as inside. A
// selection whose length plus one reaches BufLen() does not count, so a press there starts a new
// selection.
bool KxEditor::ClickInsideSelection() const {
  const int c = st_.caret.bufPtr;
  return HasSelection() && c >= st_.selStart && c <= st_.selEnd && st_.selEnd - st_.selStart + 1 < BufLen();
}

void KxEditor::OnLButtonDown(int x, int y) {
  SetFocus();
  if (!HasBuffer()) return;
  buttonDown_ = true;
  const edit::CaretRecord saved = st_.caret;
  SetCaretFromPoint(x, y);
  // Typing goes on from the caret the click placed, after no run.
  st_.lastPrevLeter = 0;
  // Must follow SetCaretFromPoint, because the test reads the new caret.
  pressedInSelection_ = ClickInsideSelection() && !dragging_;
  if (pressedInSelection_) {
    // The selection is kept for now: if the button is still down after 500 ms, OnTimer starts the
    // drag; a shorter click clears the selection in OnLButtonUp.
    SetTimer(kDragTimer, 500);
    dragTimerRunning_ = true;
    return;
  }
  if (HasSelection()) Invalidate(false);
  // Both ends meet at the click, an empty selection that later moves extend.
  st_.selStart = st_.selEnd = st_.caret.bufPtr;
  UpdateCaret();
  // With the capture, moves outside the window still arrive here, which the auto-scroll zones
  // depend on.
  SetCapture();
  ReportCaretMove(saved);
}

void KxEditor::OnMouseMove(int x, int y) {
  if (!buttonDown_) return;
  Zone zone = kInsideText;
  // Height is tested before width, so a pointer beyond a corner scrolls by rows, not sideways.
  if (y < 0)
    zone = kAboveText;
  else if (y >= st_.ySize)
    zone = kBelowText;
  else if (x < 0)
    zone = kLeftOfText;
  else if (x > st_.xSize)
    zone = kRightOfText;
  if (zone != kInsideText) {
    // A zone already being scrolled needs no new start, and a single-line editor has no rows to
    // scroll to above or below. The caret stays put here; the timer ticks move it.
    if (zone != autoScrollDir_ && !(st_.singleLine && (zone == kAboveText || zone == kBelowText))) {
      StartAutoScroll();
      autoScrollDir_ = zone;
    }
    return;
  }
  const edit::CaretRecord saved = st_.caret;
  SetCaretFromPoint(x, y);
  // Resetting the zone lets the next exit on the same side start the timer again.
  autoScrollDir_ = kInsideText;
  StopAutoScroll();
  // During a drag the caret merely shows where the text would drop, so the selection must stay as
  // it is.
  if (!dragging_) {
    ExtendSelection(saved);
    ReportCaretMove(saved);
  }
  InvalidateLines(std::min(saved.lineNo, st_.caret.lineNo), std::max(saved.lineNo, st_.caret.lineNo));
  UpdateCaret();
}

void KxEditor::OnLButtonUp() {
  // The release after a double click comes here: OnLButtonDblClk takes the capture without setting
  // buttonDown_.
  if (!buttonDown_) {
    platform::ReleaseCapture();
    return;
  }
  buttonDown_ = false;
  StopAutoScroll();
  if (dragging_) {
    dragging_ = false;
    UpdateCaret();
    if (st_.dragCursor) cursor_ = platform::LoadCursor(platform::IDC_IBEAM);
    const int drop = st_.caret.bufPtr;
    // A drop on either end of the selection or within it would change nothing, so the text is left
    // alone.
    if (HasSelection() && (drop < st_.selStart || drop > st_.selEnd)) MoveSelectionTo(drop);
  }
  // A press inside the selection, let go where the selection still is
  // (it never moved the text), clears it. A selection the mouse has just
  // made holds the caret at one of its ends and stays.
  if (std::exchange(pressedInSelection_, false) && ClickInsideSelection() && !dragging_) {
    // After a short click the timer is still pending and would start a drag with the button
    // already up.
    KillTimer(kDragTimer);
    dragTimerRunning_ = false;
    ClearSelection();
    Invalidate(false);
  }
  // A selection the mouse made.
  if (HasSelection()) OfferSelection();
  platform::ReleaseCapture();
}

// The selected bytes move inside the text: the clipboard stays the user's,
// and nothing of them is converted or filtered on the way.
void KxEditor::MoveSelectionTo(int drop) {
  const edit::CaretRecord before = st_.caret;
  const int s = st_.selStart, e = st_.selEnd, length = e - s;
  // Taking the bytes out shifts a later drop point back by their length: with s = 5, e = 8 and
  // drop = 12 the text ends up at 9.
  const int target = drop > e ? drop - length : drop;
  const int screenRow = st_.caret.lineNo - st_.startLine;
  const std::string_view text = Text();
  // A copy, since the view points into the text that EditBytes is about to change.
  const std::string moved(text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(length)));
  std::string span;
  int from;
  // Just the stretch between the selection and the drop point is rewritten, as one edit that keeps
  // the length. In "abcdefgh" with "cd" selected (2 to 4) and drop 7, from is 2 and span is
  // "efgcd", giving "abefgcdh".
  if (drop < s) {
    from = drop;
    span = moved + std::string(text.substr(static_cast<std::size_t>(drop), static_cast<std::size_t>(s - drop)));
  } else {
    from = s;
    span = std::string(text.substr(static_cast<std::size_t>(e), static_cast<std::size_t>(drop - e))) + moved;
  }
  if (!EditBytes(from, static_cast<int>(span.size()), span, Written{static_cast<int>(span.size()), 0, {}})) return;
  // The moved glyphs keep where they came from.
  if (st_.origins)
    st_.origins->Move(static_cast<std::size_t>(s), static_cast<std::size_t>(length), static_cast<std::size_t>(drop));
  // The caret goes to the start of the moved text first, so that its row can be put on the screen
  // row where it was dropped; then it goes behind the text, and EditEnding locates it again.
  st_.caret.bufPtr = target;
  LocateCaret();
  st_.startLine = std::max(st_.caret.lineNo - screenRow, 0);
  st_.caret.bufPtr = target + length;
  EditEnding(before);
  Invalidate();
}

void KxEditor::OnLButtonDblClk(int x, int y) {
  SetFocus();
  if (!HasBuffer() || Len() == 0) return;
  const edit::CaretRecord saved = st_.caret;
  SetCaretFromPoint(x, y);
  ClearSelection();
  edit::CaretRecord& c = st_.caret;
  // A double click on a blank or at the end of the text just places the caret and drops the old
  // selection.
  if (At(c.bufPtr) != edit::kBlank && c.bufPtr < Len()) {
    int start = c.bufPtr;
    // In wrapped text the search stops at the row's start, so a word broken over two rows is
    // selected only as far as the clicked row holds it.
    while (start > 0 && At(start - 1) != edit::kBlank && At(start - 1) != edit::kLF &&
           !(st_.wordWrap && start <= c.linePtr))
      --start;
    const int rowEnd = RowEnd(c.lineNo);
    int end = c.bufPtr;
    while (end < Len() && end < rowEnd && At(end) != edit::kBlank && At(end) != edit::kCR) ++end;
    c.bufPtr = end;
    c.letterNo = end - c.linePtr;
    ComputeCaretX();
    st_.selStart = start;
    st_.selEnd = end;
    OfferSelection();
  }
  Invalidate(false);
  UpdateCaret();
  SetCapture();
  ReportCaretMove(saved);
}

// ---- Timers ----

void KxEditor::StartAutoScroll() {
  // A change of zone keeps the running timer; the next tick simply reads the new direction.
  if (autoScrollRunning_) return;
  SetTimer(kAutoScrollTimer, 100);
  autoScrollRunning_ = true;
}

void KxEditor::StopAutoScroll() {
  if (!autoScrollRunning_) return;
  KillTimer(kAutoScrollTimer);
  autoScrollRunning_ = false;
}

void KxEditor::AutoStepForward() {
  edit::CaretRecord& c = st_.caret;
  // Stops at the row's end, so sideways scrolling does not run on into the next row.
  if (c.bufPtr < Len() && c.bufPtr < RowEnd(c.lineNo)) StepForward();
}

void KxEditor::AutoStepBack() {
  edit::CaretRecord& c = st_.caret;
  if (c.bufPtr > c.linePtr) StepBack();
}

void KxEditor::OnTimer(std::uintptr_t id) {
  if (id == kDragTimer) {
    // The timer would repeat, and a drag needs to start just once.
    KillTimer(kDragTimer);
    dragTimerRunning_ = false;
    dragging_ = true;
    UpdateCaret();
    if (st_.dragCursor) {
      cursor_ = platform::LoadCursor(static_cast<platform::HCURSOR>(st_.dragCursor));
      platform::SetCursor(cursor_);
    }
    // OnLButtonDown returned without the capture for a press inside the selection; the drag takes
    // it now.
    SetCapture();
    return;
  }
  if (id != kAutoScrollTimer) return;
  const edit::CaretRecord saved = st_.caret;
  bool repaint = false;
  switch (autoScrollDir_) {
    case kAboveText:
      if (st_.caret.bufPtr > 0) KeyUp(repaint);
      break;
    case kBelowText:
      if (st_.caret.bufPtr < Len()) KeyDown(repaint);
      break;
    // Leftward is forward in a right-to-left note and back in a
    // left-to-right one; rightward the other way.
    case kLeftOfText:
      if (st_.leftToRight)
        AutoStepBack();
      else
        AutoStepForward();
      break;
    case kRightOfText:
      if (st_.leftToRight)
        AutoStepForward();
      else
        AutoStepBack();
      break;
    default:
      break;
  }
  // While text is being dragged the ticks move the drop point and leave the selection alone.
  if (!dragging_) ExtendSelection(saved);
  if (repaint) {
    SetVScrollPos(st_.startLine);
    Invalidate(false);
  }
  UpdateCaret();
  ReportCaretMove(saved);
}

// ---- Scroll bars and the wheel ----

platform::LRESULT KxEditor::OnScrollNotify(platform::WPARAM code, platform::LPARAM sender) {
  const bool vertical = (VBarItem() && sender == reinterpret_cast<platform::LPARAM>(VBarItem())) ||
                        (vbar_ && sender == reinterpret_cast<platform::LPARAM>(vbar_));
  const bool horizontal = (HBarItem() && sender == reinterpret_cast<platform::LPARAM>(HBarItem())) ||
                          (hbar_ && sender == reinterpret_cast<platform::LPARAM>(hbar_));
  if (vertical && !st_.singleLine) OnVScroll(static_cast<int>(code));
  if (horizontal) OnHScroll();
  return 0;
}

void KxEditor::OnVScroll(int code) {
  // Codes 4 and 8 move nothing. Of the others, 0 and 1 go one row up or down, 2 and 3 a page, and
  // 5 takes the bar's own position.
  if (st_.singleLine || code == 4 || code == 8) return;
  if (!st_.focuse && platform::GetFocus() != this) SetFocus();
  const int s = st_.startLine, lines = rows_.Count(), rows = rowsPerPage_;
  const bool item = VBarItem() != nullptr;
  // next is the new first row; step is what is added to the bar's position afterwards.
  int next = s, step = 0;
  switch (code) {
    case 0:
      if (s <= 0) return;
      next = s - 1;
      step = item ? (lines < s + rows ? 1 : 0) : (lines >= s + rows ? -1 : 0);
      break;
    case 1:
      if (lines == s + 1) return;
      next = s + 1;
      step = item ? 0 : 1;
      break;
    case 2:
      // A page keeps one row of the old view: with 20 rows a page, row 50 goes to 31.
      next = std::max(s - (rows - 1), 0);
      step = -std::min(lines - s + 1, rows - 1);
      break;
    case 3:
      // The last row may stand at the top, but no further: from row 90 of 100, with 20 rows a
      // page, next is 99, not 109.
      next = std::min(s + rows - 1, lines - 1);
      step = rows - 1;
      break;
    case 5:
      next = GetVScrollPos();
      break;
    default:
      break;
  }
  st_.startLine = std::clamp(next, 0, std::max(lines - 1, 0));
  Invalidate(false);
  SetVScrollPos(GetVScrollPos() + step);
  UpdateCaret();
}

void KxEditor::OnHScroll() {
  // Wrapped rows are laid out and painted without a horizontal shift.
  if (st_.wordWrap) return;
  ComputeCaretX();
  Invalidate(false);
  UpdateCaret();
}

void KxEditor::OnMouseWheel(int delta) {
  // Each message scrolls one row, however large its delta: -360 / 120 is -3, which still means
  // code 1, one row down.
  OnVScroll(delta / 120 < 0 ? 1 : 0);
  UpdateScrollRanges();
}
