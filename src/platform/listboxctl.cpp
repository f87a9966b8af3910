/*
 * Keeps a list of entries stacked from the top of the client area and turns mouse input into a
 * current entry. Positions are not stored: drawing, hit testing and invalidation each add up the
 * entry heights, so these must be the ones measured at insertion. Mouse choices go through Choose,
 * which changes current_ and then tells the owner; calls from the program to SetCurSel, InsertItem
 * or DeleteItem change it silently.
 */
#include "platform/listboxctl.h"

#include <algorithm>

#include "platform/focus.h"
#include "platform/paint.h"

namespace platform {

bool ListBoxCtl::CreateControl(DWORD style, const RECT& rect, Window* parent, int id) {
  return Create(kClassName, "", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int ListBoxCtl::InsertItem(int index, std::intptr_t data) {
  // An index outside the list appends instead of failing.
  if (index < 0 || index > GetCount()) index = GetCount();
  MEASUREITEMSTRUCT measure;
  measure.itemID = index;
  measure.itemData = data;
  MeasureItem(measure);
  // The height is asked for once, here, and kept; a negative answer counts as 0.
  entries_.insert(entries_.begin() + index, Entry{data, std::max(0, measure.itemHeight)});
  // The same entry stays current although its index moves: with entry 2 current, an insertion at 1
  // makes it 3. With none current, -1 is below any index and stays.
  if (current_ >= index) ++current_;
  // Everything from the new entry down moves.
  if (IsAlive()) {
    RECT below = GetClientRect();
    below.top = Top(index);
    InvalidateRect(&below, true);
  }
  return index;
}

int ListBoxCtl::AddItem(std::intptr_t data) { return InsertItem(GetCount(), data); }

int ListBoxCtl::DeleteItem(int index) {
  if (index < 0 || index >= GetCount()) return -1;
  if (IsAlive()) {
    RECT below = GetClientRect();
    below.top = Top(index);
    InvalidateRect(&below, true);
  }
  entries_.erase(entries_.begin() + index);
  // Deleting the current entry leaves none current, and no notification is sent; a current entry
  // further down keeps its place by moving up one index.
  if (current_ == index)
    current_ = -1;
  else if (current_ > index)
    --current_;
  return GetCount();
}

void ListBoxCtl::ResetContent() {
  entries_.clear();
  current_ = -1;
  if (IsAlive()) Invalidate(true);
}

// The -1 for an index outside the list can also be an entry's own data, so check the index where
// that matters.
std::intptr_t ListBoxCtl::GetItemData(int index) const {
  return index >= 0 && index < GetCount() ? entries_[static_cast<std::size_t>(index)].data : -1;
}

int ListBoxCtl::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) return -1;
  if (index == current_) return index;
  // Both the old and the new entry are redrawn, as each changes its look; InvalidateEntry ignores
  // -1.
  InvalidateEntry(current_);
  current_ = index;
  InvalidateEntry(current_);
  return index;
}

int ListBoxCtl::Top(int index) const {
  int y = 0;
  for (int i = 0; i < index && i < GetCount(); ++i) y += entries_[static_cast<std::size_t>(i)].height;
  return y;
}

RECT ListBoxCtl::GetItemRect(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  const int top = Top(index);
  return {0, top, GetClientRect().right, top + entries_[static_cast<std::size_t>(index)].height};
}

// An entry's lower edge belongs to the next one: with heights 20 and 30, y 19 gives 0, y 20 gives
// 1 and y 50 gives -1.
int ListBoxCtl::ItemFromPoint(POINT p) const {
  if (p.x < 0 || p.x >= GetClientRect().right || p.y < 0) return -1;
  int y = 0;
  for (int i = 0; i < GetCount(); ++i) {
    y += entries_[static_cast<std::size_t>(i)].height;
    if (p.y < y) return i;
  }
  return -1;
}

void ListBoxCtl::InvalidateEntry(int index) {
  if (index < 0 || !IsAlive()) return;
  const RECT r = GetItemRect(index);
  InvalidateRect(&r, false);
}

void ListBoxCtl::Notify(int code) {
  if (!(GetStyle() & LBS_NOTIFY)) return;
  if (Window* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(this));
}

// A press on empty space or on the current entry changes nothing and sends nothing.
void ListBoxCtl::Choose(int index) {
  if (index < 0 || index == current_) return;
  SetCurSel(index);
  Notify(LBN_SELCHANGE);
}

void ListBoxCtl::Paint(DC* dc) {
  const RECT box = dc->GetClipBox();
  const bool focused = GetFocus() == this;
  int y = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    const RECT r{0, y, GetClientRect().right, y + e.height};
    y += e.height;
    // Entries wholly outside the clip box are skipped, but only after y has moved past them.
    if (r.bottom <= box.top || r.top >= box.bottom) continue;
    DRAWITEMSTRUCT item;
    item.itemID = i;
    item.itemData = e.data;
    item.hDC = dc;
    item.rcItem = r;
    if (i == current_) item.itemState = ODS_SELECTED | (focused ? ODS_FOCUS : 0u);
    DrawItem(item);
  }
}

LRESULT ListBoxCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // Taking the focus and notifying the owner both run other code, which may destroy this
      // control; self is asked after each, before a member is touched again.
      const WindowRef self(this);
      if (GetFocus() != this) SetFocus();
      if (!self.Get()) return 0;
      Choose(ItemFromPoint({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      if (!self.Get()) return 0;
      tracking_ = true;
      SetCapture();
      if (msg == WM_LBUTTONDBLCLK) Notify(LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (tracking_ && (wParam & MK_LBUTTON)) {
        // A drag chooses the entry level with the pointer, also above or
        // below the entries.
        const int count = GetCount();
        if (count == 0) return 0;
        const int y = GET_Y_LPARAM(lParam);
        // With heights 20 and 30, y -5 is raised to 0 and gives entry 0, while y 70 finds none and
        // falls to the last, 1. The x of 0 keeps a drag going beside the list.
        int index = ItemFromPoint({0, std::max(0, y)});
        if (index < 0) index = count - 1;
        Choose(index);
      }
      return 0;
    case WM_LBUTTONUP:
      tracking_ = false;
      if (GetCapture() == this) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      tracking_ = false;
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateEntry(current_);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

}  // namespace platform
