// The tree window's input: scroll bars, keys, type-ahead, the mouse, the
// right-button drag, focus and timers.
#include <algorithm>
#include <cctype>

#include "controls/kxtabtree.h"
#include "controls/nextcontrol.h"
#include "controls/kxtree.h"
#include "controls/kxtreedata.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphkeyboard.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

constexpr UINT kGetCurItemData = WM_USER + 15;

// Takes unsigned char because toupper is undefined for negative values, and text bytes above 127
// would be negative where char is signed.
int Upper(unsigned char c) { return std::toupper(c); }

}  // namespace

// ---- Scrolling -------------------------------------------------------------

void KxTree::OnScrollNotify(int code, LPARAM sender) {
  if (!acceptScroll_) return;
  // The sender pointer is only compared with the two bars. The null test matters: without it a
  // null sender would match a bar that is itself null and be followed.
  auto* bar = reinterpret_cast<KxTabScrollBar*>(sender);
  if (bar && bar == horizontal_) {
    const int min = horizontal_->Min(), max = horizontal_->Max();
    int offset = horizontalOffset_;
    switch (code) {
      case SB_LINEUP:
        offset = std::min(offset + 1, max);
        break;
      case SB_LINEDOWN:
        offset = std::max(offset - 1, min);
        break;
      case SB_PAGEUP:
        offset = std::min(offset + 5, max);
        break;
      case SB_PAGEDOWN:
        offset = std::max(offset - 5, min);
        break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK:
        // The offset runs against the bar's position: with a maximum of 40 and the thumb at 10 it
        // is 30. That is why a line up raises it and a line down lowers it.
        offset = max - horizontal_->GetPos();
        break;
      case SB_TOP:
        offset = 0;
        break;
      case SB_BOTTOM:
        offset = max;
        break;
      default:
        return;
    }
    if (offset == horizontalOffset_) return;
    horizontalOffset_ = offset;
    Repaint(0);
    return;
  }
  if (!bar || bar != vertical_) return;
  const int min = vertical_->Min(), max = vertical_->Max();
  int top = topRowCount_;
  switch (code) {
    case SB_LINEUP:
      top = std::max(top - 1, min);
      break;
    case SB_LINEDOWN:
      top = std::min(top + 1, max);
      break;
    case SB_PAGEUP:
      top = std::max(top - rowsPerPage_, min);
      break;
    case SB_PAGEDOWN:
      top = std::min(top + rowsPerPage_, max);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      top = vertical_->GetPos();
      break;
    case SB_TOP:
      top = 0;
      break;
    case SB_BOTTOM:
      top = max;
      break;
    default:
      return;
  }
  repaintMode_ = 1;
  if (top == topRowCount_) return;
  topRowCount_ = top;
  // The page cursor must follow topRowCount_ before painting, since rows are found by walking from
  // it. A horizontal scroll needs neither step because the same rows stay on the page.
  Layout(false);
  MovePageCursor();
  Repaint(1);
}

void KxTree::OnWheel(int delta) {
  HideHint();
  if (!vertical_) return;
  // One row per message, however large the delta: -360 moves down one row, not three. The inner
  // max keeps the upper bound from falling below 0, as clamp requires ordered bounds.
  const int top = std::clamp(topRowCount_ + (delta / WHEEL_DELTA < 0 ? 1 : -1), 0, std::max(0, vertical_->Max()));
  if (top == topRowCount_) return;
  topRowCount_ = top;
  Layout(false);
  MovePageCursor();
  Repaint(1);
}

// ---- Keys ------------------------------------------------------------------

void KxTree::EndMove(int mode) {
  repaintMode_ = mode;
  MovePageCursor();
  Inform(kMoved);
  Repaint(mode);
}

void KxTree::OnKeyDown(int key) {
  HideHint();
  const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  const bool alt = GetKeyState(VK_MENU) & 0x8000;
  // Tested before the arrows are swapped for English, so Ctrl+Left raises the offset in both
  // directions of writing. The key is used up even when there is no horizontal bar.
  if ((key == VK_LEFT || key == VK_RIGHT) && ctrl && !alt && !shift) {
    if (horizontal_) {
      const int offset = std::clamp(horizontalOffset_ + (key == VK_LEFT ? 1 : -1), 0, std::max(0, horizontal_->Max()));
      if (offset != horizontalOffset_) {
        horizontalOffset_ = offset;
        Layout(false);
        Repaint(0);
      }
    }
    return;
  }
  // The arrow toward the children is Left from the right, Right from the left.
  if (language_ == foundation::Language::English && key == VK_LEFT)
    key = VK_RIGHT;
  else if (language_ == foundation::Language::English && key == VK_RIGHT)
    key = VK_LEFT;
  // Inform runs listeners that may destroy this window, so the reference is tested before members
  // are touched again after kEnter.
  const WindowRef self(this);
  switch (key) {
    case VK_TAB:
      controls::TabToNextControl(this);
      return;
    case VK_ESCAPE:
      Inform(kEscape);
      return;
    case VK_F1:
      Inform(kHelp);
      return;
    case 0x74:  // F5
      Inform(kRefresh);
      return;
    case VK_RETURN: {
      Walker w;
      if (!WalkTo(currentRow_, w) || !IsEnabledNode(w.node)) return;
      // Nodes are numbered in pre-order, so a child's number is above its parent's; a result of 0
      // or anything not greater marks a leaf. A leaf skips the toggling but still reports kEnter.
      if (data_->GetChild(w.node) > w.node) {
        if (IsRowOpen(w.row)) {
          CloseWithAccordion(w.row, w.node, w.Depth());
        } else {
          // The accordion rule may close other branches and so shift this node to another row; the
          // returned row replaces the current one.
          currentRow_ = OpenWithAccordion(w.row, w.node, w.Depth(), false);
          ScrollChildrenIntoView(currentRow_, w.node);
        }
      }
      Layout(true);
      // Opening or closing renumbers the rows below, so the page cursor is reset before it is
      // moved. It is moved once for the kEnter listeners and again in EndMove, as they may have
      // changed the selection.
      ResetPageCursor();
      repaintMode_ = 2;
      MovePageCursor();
      Inform(kEnter);
      if (self.Get()) EndMove(2);
      return;
    }
    case VK_PRIOR:
      if (currentRow_ <= 1 || currentRow_ > rowCount_) return;
      if (currentRow_ == topRowCount_ + rowsPerPage_ + 1) {
        currentRow_ = topRowCount_ + 1;
      } else {
        // The old current row becomes the last one on the new page. With 10 rows per page and row
        // 25 current, the top count becomes 15 and row 16 is current; rows 16 to 25 show.
        topRowCount_ = std::max(0, currentRow_ - rowsPerPage_);
        currentRow_ = topRowCount_ + 1;
      }
      break;
    case VK_NEXT:
      if (currentRow_ <= 0 || currentRow_ >= rowCount_) return;
      // From the page's last row the page turns with one row of overlap: 10 per page, 35 rows, top
      // 0 and row 10 current give top 9 and row 19. Near the end the top stops at 25. From any
      // other row the key just goes to the last row of the page without scrolling.
      if (currentRow_ == topRowCount_ + rowsPerPage_) {
        topRowCount_ = std::max(0, std::min(rowCount_ - rowsPerPage_, topRowCount_ + rowsPerPage_ - 1));
        currentRow_ = std::min(topRowCount_ + rowsPerPage_, rowCount_);
      } else {
        currentRow_ = std::min(topRowCount_ + rowsPerPage_, rowCount_);
      }
      break;
    case VK_END:
      if (currentRow_ <= 0 || currentRow_ >= rowCount_) return;
      // Scrolls only when the rows after the top count do not fit: 35 rows with 10 per page give a
      // top of 25, which leaves row 35 at the bottom.
      if (rowCount_ - topRowCount_ > rowsPerPage_) topRowCount_ = rowCount_ - rowsPerPage_;
      currentRow_ = rowCount_;
      break;
    case VK_HOME:
      if (currentRow_ <= 1 || currentRow_ > rowCount_) return;
      topRowCount_ = 0;
      currentRow_ = 1;
      break;
    case VK_UP:
      if (currentRow_ <= 1 || currentRow_ > rowCount_) return;
      // The page follows by one row only when the current row is its first. On row 1 the early
      // return above leaves everything alone, so no kMoved is sent.
      if (currentRow_ == topRowCount_ + 1) --topRowCount_;
      --currentRow_;
      break;
    case VK_DOWN:
      if (currentRow_ < 1 || currentRow_ >= rowCount_) return;
      if (currentRow_ == topRowCount_ + rowsPerPage_) ++topRowCount_;
      ++currentRow_;
      break;
    case VK_LEFT: {  // toward the children
      Walker w;
      if (!WalkTo(currentRow_, w) || !IsEnabledNode(w.node) || data_->GetChild(w.node) <= w.node) return;
      // On an open branch the first child is the very next row, so stepping down one row enters
      // it. A closed branch is opened first and stays current; a second press then goes in.
      if (IsRowOpen(w.row)) {
        if (currentRow_ == topRowCount_ + rowsPerPage_) ++topRowCount_;
        ++currentRow_;
      } else {
        currentRow_ = OpenWithAccordion(w.row, w.node, w.Depth(), false);
        ScrollChildrenIntoView(currentRow_, w.node);
        ResetPageCursor();
        Layout(true);
        EndMove(2);
        return;
      }
      break;
    }
    case VK_RIGHT: {  // toward the parent
      Walker w;
      if (!WalkTo(currentRow_, w) || !IsEnabledNode(w.node)) return;
      if (data_->GetChild(w.node) > w.node && IsRowOpen(w.row)) {
        CloseWithAccordion(w.row, w.node, w.Depth());
        ResetPageCursor();
        Layout(true);
        EndMove(2);
        return;
      }
      if (w.ancestors.empty()) return;
      const std::int32_t parentRow = w.ancestorRows.back();
      // The parent may lie above the page. With top 20, current row 22 and parent row 15, 15 + 20
      // - 22 = 13, so the top becomes 14 and the parent is the first row shown. With parent row 2
      // the sum is 0 and the page goes to the start.
      if (parentRow <= topRowCount_) topRowCount_ = parentRow + topRowCount_ - currentRow_ < 1 ? 0 : parentRow - 1;
      currentRow_ = parentRow;
      break;
    }
    default:
      return;
  }
  // Shared end of the moves that leave the set of rows unchanged; those that open or close a
  // branch have returned with mode 2. The clamp keeps the last page full: 35 rows and 10 per page
  // allow a top of at most 25, and fewer rows than a page give 0.
  topRowCount_ = std::clamp(topRowCount_, 0, std::max(0, rowCount_ - rowsPerPage_));
  Layout(false);
  EndMove(1);
}

// ---- Type-ahead --------------------------------------------------------------

void KxTree::OnChar(int ch) {
  if (ch == 8 || ch == 9 || ch == 10 || ch == 13 || ch == 27) return;
  // The timer starts with the first character and is not renewed by later ones, so the typed text
  // lives 500 ms from its first key, not from its last.
  if (typed_.empty()) SetTimer(kTypingTimer, 500);
  if (static_cast<int>(typed_.size()) >= kTypedLimit) typed_.clear();
  if (language_ == foundation::Language::English) {
    typed_ += static_cast<char>(ch);
  } else {
    const auto& keys = glyph::TreeKeyTable();
    // The table begins at character 32, hence the subtraction. A 0 entry means the key has no
    // glyph here, and the key is ignored.
    const std::uint8_t g = ch >= 32 && ch <= 255 ? keys[static_cast<std::size_t>(ch - 32)] : 0;
    if (g == 0) return;
    typed_ += static_cast<char>(g);
    // Lam and alef typed one after the other are the lam-alef glyph.
    const std::size_t pair = typed_.rfind("\xF1\x82");
    if (pair != std::string::npos) {
      typed_[pair] = '\xF0';
      typed_.erase(pair + 1, 1);
    }
  }
  // Pressing the same key again is taken as "next row with this letter": "aa" shrinks to "a" and
  // the search starts after the current row. A text beginning with a doubled letter therefore
  // cannot be typed as such.
  if (typed_.size() >= 2 && typed_[0] == typed_[1]) {
    typed_.resize(1);
    Search(typed_, 1);
  } else {
    // A single character looks below the current row first, but a longer text may stay where it
    // is: if "b" found "bark", adding "a" keeps that row.
    Search(typed_, typed_.size() == 1 ? 1 : 3);
  }
}

// Mode 3 tries the current row first, then the rows below; mode 1 starts below it; mode 0 goes
// straight to the first row. Each falls back to a pass from the top. Rows inside closed branches
// are not searched. The text is taken by value because typed_ is cut while the loop runs.
bool KxTree::Search(std::string typed, int mode) {
  if (!data_) return false;
  const auto& fold = glyph::ScreenFoldTable();
  const bool english = language_ == foundation::Language::English;
  while (!typed.empty()) {
    // Converted anew on each round, since the shortened text can take other display forms. Node
    // texts are stored in drawing order, so a copy is reversed to compare from the start of
    // reading; the stored text must stay as it is.
    const std::string key = english ? typed : KxConverter::Program().Convert(typed, foundation::kCodeDisplay, 0, 0, 0);
    auto matches = [&](std::int32_t node) {
      std::string reading = NodeText(node);
      if (!english) std::reverse(reading.begin(), reading.end());
      if (reading.size() < key.size()) return false;
      for (std::size_t i = 0; i < key.size(); ++i) {
        const auto a = static_cast<unsigned char>(reading[i]), b = static_cast<unsigned char>(key[i]);
        if (english ? Upper(a) != Upper(b) : fold[a] != fold[b]) return false;
      }
      return true;
    };
    Walker w;
    // Reach is used rather than WalkTo because scrolling may have left the current row above the
    // page.
    const bool found = Reach(currentRow_, w);
    if (mode == 3 && found && matches(w.node)) return true;
    const bool last = currentRow_ >= rowCount_;
    if (mode != 0 && found && !last) {
      while (Step(w, false))
        if (matches(w.node)) {
          SetCurRec(w.node);
          return true;
        }
    }
    for (Walker from = First(); from.node > 0;) {
      if (matches(from.node)) {
        SetCurRec(from.node);
        return true;
      }
      if (!Step(from, false)) break;
    }
    // Nothing matched, so the last character is dropped and the rest tried: "bax" falls back to
    // "ba". typed_ is cut along with it, so the next key extends the part that matched; if nothing
    // is left, that key starts a new text and timer.
    typed.pop_back();
    if (typed_.size() > typed.size()) typed_.resize(typed.size());
    mode = last ? 1 : 3;
  }
  return false;
}

// ---- The mouse -------------------------------------------------------------

void KxTree::OnButtonDown(POINT p) {
  const WindowRef self(this);
  SetFocus();
  // Taking the focus sends kMoved from WM_SETFOCUS, and a listener may destroy the window there.
  if (!self.Get()) return;
  if (GetFocus() != this)
    if (Window* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(this), 1);
  const std::int32_t row = RowAt(p);
  Walker w;
  if (row <= 0 || !WalkTo(row, w)) return;
  HideHint();
  const bool branch = data_->GetChild(w.node) > w.node;
  // The press is reported while currentRow_ still holds the previous row; kMoved follows from
  // EndMove with the new one. A disabled node can become current this way, though release and
  // double click ignore it.
  Inform(branch ? (OnIcon(row, p) ? kIconDown : kBranchTextDown) : kLeafDown);
  if (!self.Get()) return;
  currentRow_ = row;
  EndMove(1);
}

void KxTree::OnButtonUp(POINT p) {
  const std::int32_t row = RowAt(p);
  Walker w;
  if (row <= 0 || !WalkTo(row, w) || !IsEnabledNode(w.node)) return;
  HideHint();
  const bool branch = data_->GetChild(w.node) > w.node;
  Inform(branch ? (OnIcon(row, p) ? kIconUp : kBranchTextUp) : kLeafUp);
}

void KxTree::OnDoubleClick(POINT p) {
  const std::int32_t row = RowAt(p);
  Walker w;
  if (row <= 0 || !WalkTo(row, w) || !IsEnabledNode(w.node)) return;
  HideHint();
  const WindowRef self(this);
  const bool branch = data_->GetChild(w.node) > w.node;
  if (branch && OnIcon(row, p)) {
    std::int32_t at = row;
    if (IsRowOpen(row)) {
      CloseWithAccordion(row, w.node, w.Depth());
    } else {
      at = OpenWithAccordion(row, w.node, w.Depth(), false);
      ScrollChildrenIntoView(at, w.node);
    }
    // Layout, current row and page cursor are all brought up to date before the listeners hear of
    // the toggle. The other path needs no cursor reset, because no rows were added or removed.
    Layout(true);
    repaintMode_ = 2;
    currentRow_ = at;
    ResetPageCursor();
    MovePageCursor();
    Inform(kIconToggled);
  } else {
    repaintMode_ = 2;
    currentRow_ = row;
    Layout(true);
    MovePageCursor();
    Inform(branch ? kBranchDoubleClick : kLeafDoubleClick);
  }
  if (!self.Get()) return;
  Inform(kMoved);
  Repaint(2);
}

void KxTree::OnRightDoubleClick(POINT p) {
  const std::int32_t row = RowAt(p);
  Walker w;
  if (row <= 0 || !WalkTo(row, w) || !IsEnabledNode(w.node) || w.ancestors.empty()) return;
  const std::int32_t parent = w.ancestors.back(), parentRow = w.ancestorRows.back();
  CloseWithAccordion(parentRow, parent, w.Depth() - 1);
  // Keeps the parent at the height of the clicked row: top 20, row 26 and parent row 23 give top
  // 17, so both are sixth on the page. Near the start of the tree the top stops at 0.
  topRowCount_ = std::max(0, parentRow + topRowCount_ - row);
  currentRow_ = parentRow;
  repaintMode_ = 2;
  Layout(true);
  ResetPageCursor();
  MovePageCursor();
  Repaint(2);
}

void KxTree::OnRightDown(POINT p) {
  const bool canScroll = (horizontal_ && horizontal_->Max() > 0) || (vertical_ && vertical_->Max() > 0);
  if (!canScroll) return;
  dragging_ = true;
  dragFrom_ = p;
  cursor_.Hold(dragCursor_);
  SetCapture();
}

void KxTree::OnRightUp() {
  if (!dragging_) return;
  dragging_ = false;
  if (dragCursor_) cursor_.Clear();
  // Released only if still held here, so that a capture another window has since taken is left
  // alone.
  if (GetCapture() == this) ReleaseCapture();
}

void KxTree::OnMouseMove(POINT p) {
  if (dragging_) {
    HideHint();
    bool changed = false;
    if (horizontal_ && p.x != dragFrom_.x) {
      const int offset = std::clamp(horizontalOffset_ + (p.x - dragFrom_.x), horizontal_->Min(),
                                    std::max(horizontal_->Min(), horizontal_->Max()));
      changed = changed || offset != horizontalOffset_;
      horizontalOffset_ = offset;
    }
    if (vertical_ && p.y != dragFrom_.y) {
      // One row per mouse message, however far the pointer went; dragging down shows the rows
      // above. From y 100 to 130 a top of 20 becomes 19. The start point then moves along, so each
      // message is measured from the one before.
      const int top = std::clamp(topRowCount_ + (p.y < dragFrom_.y ? 1 : -1), vertical_->Min(),
                                 std::max(vertical_->Min(), vertical_->Max()));
      changed = changed || top != topRowCount_;
      topRowCount_ = top;
    }
    dragFrom_ = p;
    if (changed) {
      Layout(false);
      MovePageCursor();
      Repaint(1);
    }
    return;
  }
  // Each move stops the pending timer, so the hint appears only after the pointer has rested for
  // 100 ms.
  KillTimer(kHintTimer);
  const RECT client = GetClientRect();
  // While the mouse is captured, points outside the client arrive too; they count as no row, which
  // ends the hint and the capture below.
  const std::int32_t row = client.Contains(p) ? RowAt(p) : 0;
  bool needed = false;
  POINT at{};
  if (row > 0) {
    Walker w;
    if (WalkTo(row, w)) {
      // Rectangles are stored by place on the page: with top 20, row 21 is at index 0.
      const RECT hit = hits_[static_cast<std::size_t>(row - topRowCount_ - 1)];
      // Leaves out the icon and a gap of 5, on the left for English and on the right otherwise. A
      // 16 wide icon with hit.left 40 puts an English text at 61 before the conversion to client
      // coordinates.
      const int textLeft =
          BitmapToClient(language_ == foundation::Language::English ? hit.left + iconWidth_ + 5 : hit.left);
      const int textRight =
          BitmapToClient(language_ == foundation::Language::English ? hit.right : hit.right - iconWidth_ - 5);
      at = {language_ == foundation::Language::English ? textLeft : textRight, hit.top};
      needed = textLeft < 0 || textRight > client.Width();
      hoverRow_ = row;
      hoverDepth_ = w.Depth();
      std::string text = NodeText(w.node);
      if (language_ != foundation::Language::English) std::reverse(text.begin(), text.end());
      // Cut after the reversal, so the first 255 bytes in reading order are the ones kept.
      if (text.size() > 255) text.resize(255);
      hintText_ = text;
    }
  }
  cursor_.Over(row > 0, rowCursor_);
  if (hintShown_ && !(needed && at.x == hintAt_.x && at.y == hintAt_.y)) HideHint();
  hintAt_ = at;
  if (needed) {
    SetTimer(kHintTimer, 100);
    if (GetCapture() != this) SetCapture();
    captured_ = true;
  } else if (captured_) {
    captured_ = false;
    if (GetCapture() == this) ReleaseCapture();
  }
}

// ---- Messages ----------------------------------------------------------------

LRESULT KxTree::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Read for every message but meaningful just for the mouse ones. The signed macros matter: under
  // capture a point left of or above the client is negative.
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE:
      typed_.clear();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_GETDLGCODE:
      // Asks a dialog to pass on Tab, Enter, Escape and the arrows as well, which is why OnKeyDown
      // has to move to the next control itself.
      return DefWindowProc(msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_CHAR:
      OnChar(static_cast<int>(wParam & 0xFF));
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(p);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(p);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnDoubleClick(p);
      return 0;
    case WM_RBUTTONDOWN:
      OnRightDown(p);
      return 0;
    case WM_RBUTTONUP:
      OnRightUp();
      return 0;
    case WM_RBUTTONDBLCLK:
      OnRightDoubleClick(p);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(p);
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 1;
    case WM_SETCURSOR:
      return cursor_.Show() ? 1 : DefWindowProc(msg, wParam, lParam);
    case WM_SETFOCUS:
      hasFocus_ = true;
      bar_ = barFocus_;
      Repaint(2);
      Inform(kMoved);
      return 0;
    case WM_KILLFOCUS:
      HideHint();
      hasFocus_ = false;
      bar_ = barNoFocus_;
      Repaint(2);
      return 0;
    case WM_TIMER:
      // Windows timers repeat until killed, so this makes both the hint and the typing timer fire
      // once.
      KillTimer(wParam);
      if (wParam == kHintTimer) {
        hintRequested_ = true;
        ShowHint();
      } else if (wParam == kTypingTimer) {
        typed_.clear();
      }
      return 0;
    case WM_SCROLL_NOTIFY:
      OnScrollNotify(static_cast<int>(wParam), lParam);
      return 0;
    case kGetCurItemData:
      return reinterpret_cast<LRESULT>(GetCurItemData());
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabTree*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      OnDetach();
      return 0;
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
