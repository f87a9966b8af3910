// Input of the text view: the mouse (clicks on text and on links and mark
// images, drag selection with edge scrolling, hover, the wheel), the keys,
// the focus, and the text area that sizing lays out.
#include <algorithm>
#include <utility>

#include "foundation/kxparagraph.h"
#include "platform/caret.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/clock.h"
#include "toolkit/kxsuperscrollbar.h"
#include "view/kxview.h"
#include "view/viewevent.h"

using namespace platform;

namespace {

// The high bit of GetKeyState says the key is down; the low bit is only the toggle state, so it is
// masked out.
bool KeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The event sent when the mouse enters (or leaves) a sense rectangle.
int EnterEvent(int kind) {
  switch (kind) {
    case KxRectSense::kLink:
      return view::kViewLinkEnter;
    case KxRectSense::kIcon:
      return view::kViewIconEnter;
    case KxRectSense::kAnnotMark:
      return view::kViewAnnotEnter;
    // kNone would land here too, so callers must rule it out before asking for an event.
    default:
      return view::kViewBookmarkEnter;
  }
}

// Depends on each leave event being numbered one above its enter event; keep the pairs adjacent
// when adding kinds.
int LeaveEvent(int kind) { return EnterEvent(kind) + 1; }

}  // namespace

// The text area.

POINT KxView::TextOrigin() const { return {textRect_.left, textRect_.top + State().GetTopMargin()}; }

// Hit tests and caret points use text coordinates. With a border of 2 and a top margin of 10 the
// origin is (2, 12), so the view point (50, 40) becomes (48, 28).
POINT KxView::ToText(POINT view) const {
  const POINT origin = TextOrigin();
  return {view.x - origin.x, view.y - origin.y};
}

// Never negative: a text rectangle 100 high with margins of 60 and 50 gives 0, not -10.
int KxView::TextHeight() const {
  return std::max(0, textRect_.Height() - State().GetTopMargin() - State().GetBottomMargin());
}

// Styles 0 and 1 give borders of 0 and 1, any other style gives 2. textRect_ must be set before
// TextHeight is asked, and the state's size before PlaceTextWindow, since each reads the result of
// the step before.
void KxView::UpdateTextArea() {
  const int border = GetBorderStyle() == 0 ? 0 : GetBorderStyle() == 1 ? 1 : 2;
  const RECT client = GetClientRect();
  textRect_ = {border, border, client.right - border, client.bottom - border};
  const int bar = ownScrollBar_ ? kOwnBarWidth : 0;
  State().SetSize(std::max(0, textRect_.Width() - bar), TextHeight());
  PlaceTextWindow();
}

void KxView::PlaceTextWindow() {
  if (!textWnd_.IsAlive()) return;
  const POINT origin = TextOrigin();
  textWnd_.MoveWindow(origin.x, origin.y, State().GetSize().cx, TextHeight(), false);
  // The move itself was told not to repaint, so the view is invalidated here.
  Invalidate(true);
}

void KxView::OnSize() {
  if (!IsAlive()) return;
  UpdateTextArea();
  // A view without a partner makes its own bar at its first sizing.
  if (ownScrollBar_ || scrollBar_) LayoutScrollBar();
  if (!scrollBar_ && !AttachedItem()) return;
  // This also protects the clamp below, whose upper bound would be -1 with no paragraphs.
  if (!GetSource() || ParagCount() == 0) return;
  // Lays out again from the paragraph at the scroll position, so sizing keeps the reader's place.
  FillWindow(view::LayoutEngine::kForward, std::clamp(GetScrollPos(), 0, ParagCount() - 1), 0);
  PlaceCaret(kPlaceFirstVisible);
}

// Focus.

void KxView::OnSetFocus() {
  focusTime_ = GetTickCount();
  hasFocus_ = true;
  offered_ = {};
  UpdateCaret();
  Notify(view::kViewFocus);
}

void KxView::OnKillFocus() {
  // If focus goes while Shift is still held, its key-up goes to another window, so the selection
  // is offered now. The exchange clears the flag, so the same selection is not offered again on a
  // later Shift release.
  if (std::exchange(keysSelected_, false)) OfferSelection();
  // The caret is destroyed only while the text window owns it; by now another window may have made
  // its own.
  if (GetCaretState().owner == &textWnd_) DestroyCaret();
  hasFocus_ = false;
  Notify(view::kViewFocusLost);
}

bool KxView::OnSetCursor() {
  const HCURSOR cursor = GetCurrentCursor();
  if (!cursor) return false;
  SetCursor(cursor);
  return true;
}

// Selection.

void KxView::ExtendSelection(const KxViewCaret& previous) {
  if (!selectionEnabled_) return;
  const KxVPos& before = previous;
  const KxVPos& now = caret_;
  if (!selectionActive_) {
    // Ordered by position, so moving backward also gives start before end. Passing caret_ itself
    // as the previous caret gives an empty selection.
    selStart_ = std::min(before, now);
    selEnd_ = std::max(before, now);
    selectionActive_ = true;
    return;
  }
  // The end that stood at the caret follows it; the end in the direction
  // of the move when both did.
  const bool forward = now > before;
  // Taking positions as plain numbers: an empty selection 5..5 with the caret moving 5 to 8
  // becomes 5..8. Moving on from 8 to 3, the end stood at the caret and takes 3, giving 5..3,
  // which the swap below turns into 3..5. If neither end stood at the previous caret, nothing
  // changes.
  if (selStart_ == selEnd_ || (forward ? selEnd_ == before : selStart_ == before))
    (forward ? selEnd_ : selStart_) = now;
  else if (selEnd_ == before)
    selEnd_ = now;
  else if (selStart_ == before)
    selStart_ = now;
  if (selStart_ > selEnd_) std::swap(selStart_, selEnd_);
}

// The band between the previous caret and the caret, or the whole view.
void KxView::InvalidateSelection(bool whole) {
  if (whole || fullRepaint_) {
    Invalidate(false);
    return;
  }
  const POINT origin = TextOrigin();
  const KxViewCaret& a = prevCaret_;
  const KxViewCaret& b = caret_;
  RECT band;
  if (a.point.y == b.point.y) {
    // Two pixels of slack on each side: a move from x 40 to x 100 on one line repaints 38 to 102.
    band.left = std::min(a.point.x, b.point.x) - 2;
    band.right = std::max(a.point.x, b.point.x) + 2;
  } else {
    // Across lines the selection can reach either edge, so the band takes the full text width.
    band.left = 0;
    band.right = State().GetSize().cx;
  }
  band.top = std::min(a.point.y, b.point.y) - 2;
  band.bottom = std::max(a.point.y + a.height, b.point.y + b.height) + 2;
  // Caret points are in text coordinates, while InvalidateRect wants view coordinates.
  band = band.Offset(origin.x, origin.y);
  InvalidateRect(&band, false);
}

// The mouse.

void KxView::OnLButtonDown(POINT at) {
  if (ParagCount() == 0) return;
  // Has to be read before SetFocus, after which the view would appear to have had the focus all
  // along.
  const bool hadFocus = GetFocus() == this;
  SetFocus();
  mouseDown_ = true;
  offered_ = {};
  prevCaret_ = caret_;
  const POINT text = ToText(at);
  const bool repaint = SetCaretFromPoint(text.x, text.y);
  // A non-zero last argument makes WM_NEXTDLGCTL take the first as the control to focus, so the
  // dialog's own idea of the focused control follows the click.
  if (!hadFocus && GetParent()) GetParent()->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(this), 1);
  // With the capture held, moves and the release outside the view still arrive here, which edge
  // scrolling and OnLButtonUp rely on.
  SetCapture();
  std::int32_t kind = KxRectSense::kNone, id = 0;
  Data().HitTestSense(text.x, text.y, kind, id);
  switch (kind) {
    case KxRectSense::kLink:
      pressedLinkId_ = hitId_ = id;
      Notify(view::kViewLinkDown);
      break;
    case KxRectSense::kIcon:
      iconPressed_ = true;
      hitId_ = id;
      Notify(view::kViewIconDown);
      break;
    case KxRectSense::kAnnotMark:
      hitId_ = id;
      Notify(view::kViewAnnotDown);
      break;
    case KxRectSense::kBookmark:
      hitId_ = id;
      Notify(view::kViewBookmarkDown);
      break;
    default:
      // A new, empty selection at the caret.
      selectionActive_ = false;
      // With the selection inactive and the caret given as its own previous position, both ends
      // land on the caret, and a drag then extends from there.
      ExtendSelection(caret_);
      break;
  }
  Notify(view::kViewTextDown);
  // After a press on a link the pressed-link colour has to show.
  InvalidateSelection(repaint || kind == KxRectSense::kLink);
  NotifyCaretMove(prevCaret_);
}

void KxView::OnMouseMove(POINT at) {
  const POINT text = ToText(at);
  if (mouseDown_) {
    mousePoint_ = text;
    // Right and bottom edges are exclusive: in a text area 300 wide, x 299 is inside and x 300
    // already scrolls.
    const bool inside = text.x >= 0 && text.y >= 0 && text.x < State().GetSize().cx && text.y < TextHeight();
    if (inside) {
      prevCaret_ = caret_;
      const bool repaint = SetCaretFromPoint(text.x, text.y);
      autoScrollDir_ = kScrollNone;
      KillTimer(kDragTimer);
      ExtendSelection(prevCaret_);
      InvalidateSelection(repaint);
      NotifyCaretMove(prevCaret_);
      return;
    }
    // Vertical wins over horizontal, so a mouse at (-5, -3) scrolls up rather than left.
    const int direction = text.y < 0               ? kScrollUp
                          : text.y >= TextHeight() ? kScrollDown
                          : text.x < 0             ? kScrollLeft
                                                   : kScrollRight;
    // The timer is set only when the direction changes, so further moves outside the same edge
    // don't restart it.
    if (direction != autoScrollDir_) {
      autoScrollDir_ = direction;
      SetTimer(kDragTimer, 1);
    }
    return;
  }
  std::int32_t kind = KxRectSense::kNone, id = 0;
  Data().HitTestSense(text.x, text.y, kind, id);
  if (kind != KxRectSense::kNone) {
    // Moving within the same rectangle sends no second enter event.
    if (kind == hitKind_ && id == hitId_) return;
    // Indexed by kind, so the order must match the values of the KxRectSense kinds, starting with
    // kLink at 0. kNone is excluded above.
    const HCURSOR cursors[] = {GetSenseCursor(), GetIconCursor(), GetAnnotCursor(), GetBookmarkCursor()};
    SetCurrentCursor(cursors[kind]);
    hitKind_ = kind;
    hitId_ = id;
    Notify(EnterEvent(kind));
  } else if (hitKind_ != KxRectSense::kNone) {
    // The old kind is kept aside because hitKind_ is already kNone when the leave event goes out.
    const int left = hitKind_;
    hitKind_ = KxRectSense::kNone;
    SetCurrentCursor(LoadCursor(IDC_ARROW));
    Notify(LeaveEvent(left));
  }
}

// One step of drag scrolling a tick, until the mouse comes back.
void KxView::OnTimer(std::uintptr_t id) {
  if (id != kDragTimer) return;
  // A tick can still arrive after the button is up or the mouse is back inside; it stops the timer
  // and moves nothing.
  if (!mouseDown_ || autoScrollDir_ == kScrollNone) {
    KillTimer(kDragTimer);
    return;
  }
  // Saved before the caret steps, since both the selection and the repainted band are worked out
  // from the old and new positions.
  prevCaret_ = caret_;
  bool repaint = false;
  switch (autoScrollDir_) {
    case kScrollUp:
      repaint = CaretUp();
      break;
    case kScrollDown:
      repaint = CaretDown();
      break;
    case kScrollLeft:
      repaint = CaretLeft();
      break;
    default:
      repaint = CaretRight();
      break;
  }
  ExtendSelection(prevCaret_);
  InvalidateSelection(repaint);
  NotifyCaretMove(prevCaret_);
}

void KxView::OnLButtonUp(POINT at) {
  // A release without a press taken by this view, as when the text was empty, is ignored.
  if (!mouseDown_) return;
  mouseDown_ = false;
  // Read before the flag is cleared below, because the selection is offered only after the
  // listeners have had their up events.
  const bool selecting = selectionActive_;
  autoScrollDir_ = kScrollNone;
  KillTimer(kDragTimer);
  ReleaseCapture();
  const POINT text = ToText(at);
  std::int32_t kind = KxRectSense::kNone, id = 0;
  Data().HitTestSense(text.x, text.y, kind, id);
  // The event follows what lies under the mouse at release, not what was pressed.
  switch (kind) {
    case KxRectSense::kLink:
      Notify(view::kViewLinkUp);
      break;
    case KxRectSense::kIcon:
      Notify(view::kViewIconUp);
      break;
    case KxRectSense::kAnnotMark:
      Notify(view::kViewAnnotUp);
      break;
    case KxRectSense::kBookmark:
      Notify(view::kViewBookmarkUp);
      break;
    default:
      break;
  }
  Notify(view::kViewTextUp);
  selectionActive_ = false;
  iconPressed_ = false;
  if (selecting) OfferSelection();
}

void KxView::OnRButtonDown(POINT at) {
  // Ignored during a left drag, so the caret the selection follows isn't moved from under it. The
  // selection itself is left unchanged.
  if (mouseDown_ || ParagCount() == 0) return;
  SetFocus();
  prevCaret_ = caret_;
  const POINT text = ToText(at);
  const bool repaint = SetCaretFromPoint(text.x, text.y);
  InvalidateSelection(repaint);
  NotifyCaretMove(prevCaret_);
  Notify(view::kViewRightDown);
}

// A line a notch of 120; less than a notch scrolls nothing.
void KxView::OnMouseWheel(int delta) {
  // A delta of -250 gives 250 / 120 = 2 notches and so two lines down; the remaining 10 is
  // dropped.
  for (int notches = std::abs(delta) / WHEEL_DELTA; notches > 0; --notches) {
    if (delta < 0)
      ScrollLineDown();
    else
      ScrollLineUp();
  }
}

// The keys.

bool KxView::PreTranslateMessage(MSG& msg) {
  // Every path returns false, so the keys are acted on here and the message still goes on to
  // normal dispatch.
  if (msg.hwnd != this) return false;
  if (msg.message == WM_KEYDOWN) OnKeyDown(static_cast<int>(msg.wParam));
  // A selection the keys made is made once Shift comes up.
  if (msg.message == WM_KEYUP && msg.wParam == VK_SHIFT && std::exchange(keysSelected_, false)) OfferSelection();
  if (msg.message == WM_SYSKEYDOWN) OnSysKeyDown(static_cast<int>(msg.wParam));
  return false;
}

// With Alt held the arrows come as system keys, and scroll the text by a line.
void KxView::OnSysKeyDown(int key) {
  if (ParagCount() == 0) return;
  if (key == VK_UP) ScrollLineUp();
  if (key == VK_DOWN) ScrollLineDown();
}

void KxView::OnKeyDown(int key) {
  // A finished selection may lie outside the band between the two carets, so InvalidateSelection
  // is made to take the whole view.
  fullRepaint_ = selStart_.IsValid() && !mouseDown_ && !selectionActive_;
  if (ParagCount() == 0) return;
  EnsureCaretLine();
  prevCaret_ = caret_;
  const bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL), alt = KeyDown(VK_MENU);
  const int count = ParagCount();
  bool repaint = false;
  switch (key) {
    case VK_TAB:
      // With a last argument of 0, WM_NEXTDLGCTL moves to the previous control for 1 and to the
      // next for 0, so Shift+Tab goes back.
      if (GetParent()) GetParent()->PostMessage(WM_NEXTDLGCTL, shift ? 1 : 0, 0);
      return;
    case VK_RETURN: {
      std::int32_t kind = KxRectSense::kNone, id = 0;
      if (!enterClicksLink_ || !Data().HitTestSense(caret_.point.x, caret_.point.y, kind, id) ||
          kind != KxRectSense::kLink)
        return;
      // Enter on a link acts as a full click: the id is set first, then down and up are sent as a
      // pair.
      pressedLinkId_ = hitId_ = id;
      Notify(view::kViewLinkDown);
      Notify(view::kViewLinkUp);
      return;
    }
    case VK_PRIOR:
      repaint = PageUp();
      break;
    case VK_NEXT:
      repaint = PageDown();
      break;
    case VK_END:
      // With the caret disabled there is no line end to go to, so End acts like Ctrl+End; Home is
      // treated likewise.
      if (ctrl || !caretEnabled_) {
        FillWindow(view::LayoutEngine::kBackward, count - 1, -1);
        const KxLineInfo& last = LineAt(Engine().GetLastVisLine());
        // The caret's line must be set before PlaceCaret, which is asked for the end of a line.
        caret_.parag = last.parag;
        caret_.line = last.lineNo;
        PlaceCaret(kPlaceLineEnd);
        SetScrollPos(count - 1, true, true);
        repaint = true;
      } else {
        CaretLineEnd();
      }
      break;
    case VK_HOME:
      if (ctrl || !caretEnabled_) {
        FillWindow(view::LayoutEngine::kForward, 0, 0);
        PlaceCaret(kPlaceFirstVisible);
        SetScrollPos(0, true, true);
        repaint = true;
      } else {
        CaretLineStart();
      }
      break;
    case VK_LEFT:
      if (!caretEnabled_) return;
      repaint = ctrl ? CaretWordLeft() : CaretLeft();
      break;
    case VK_RIGHT:
      if (!caretEnabled_) return;
      repaint = ctrl ? CaretWordRight() : CaretRight();
      break;
    case VK_UP:
    case VK_DOWN:
      // Tested before Ctrl, so with both held the text scrolls by a line and the caret code below
      // is skipped.
      if (alt) {
        key == VK_UP ? ScrollLineUp() : ScrollLineDown();
        return;
      }
      if (ctrl) {
        // Steps one paragraph from the scroll position, held within the text: Ctrl+Up at paragraph
        // 0 stays at 0.
        const int parag = std::clamp(GetScrollPos() + (key == VK_UP ? -1 : 1), 0, count - 1);
        SetScrollPos(parag, true, true);
        FillWindow(view::LayoutEngine::kForward, parag, 0);
        PlaceCaret(kPlaceFirstVisible);
        repaint = true;
      } else {
        repaint = key == VK_UP ? CaretUp() : CaretDown();
      }
      break;
    case VK_INSERT:
      // A copy moves nothing: the selection keeps its anchor, and Shift
      // with a move after it goes on extending the same selection.
      if (caretEnabled_ && ctrl && selStart_.IsValid()) CopyToClipboard();
      return;
    default:
      // Other keys, Shift itself included, must leave here: going on would end the selection or
      // mark it as changed without a move.
      return;
  }
  NotifyCaretMove(prevCaret_);
  if (!shift) {
    // The ends keep their values, but the next move with Shift starts a new selection from the
    // caret.
    selectionActive_ = false;
    if (repaint) Invalidate(false);
    return;
  }
  // Copied before ExtendSelection, to tell afterwards whether either end moved.
  const KxVPos start = selStart_, end = selEnd_;
  ExtendSelection(prevCaret_);
  InvalidateSelection(repaint);
  // Only a key that moved an end of the selection makes one to offer.
  if (!(selStart_ == start && selEnd_ == end)) keysSelected_ = true;
}
