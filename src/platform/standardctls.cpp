/*
 * Draws a small set of desktop-style controls and turns mouse and key messages into state changes
 * and messages to the parent. Each WindowProc routes WM_PAINT to the control's Paint. Input goes
 * to methods such as Click, Move and ChooseFromList, which change the state first and then tell
 * the parent, so that its handler reads the new value. SetCheck, SetPos and SetCurSel change the
 * state without telling the parent. Helpers shared by several controls ask the parent for colours
 * and place text in the control font.
 */
#include "platform/standardctls.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/dc.h"
#include "platform/focus.h"
#include "platform/ftfont.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "platform/sysmetrics.h"
#include "platform/windowclass.h"

namespace platform {

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kField = RGB(255, 255, 255);

void Tell(Window& w, int code) {
  if (Window* parent = w.GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(w.GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(&w));
}

void Frame(DC& dc, const RECT& r, COLORREF c) { dc.FrameRect(r, Brush::Solid(c)); }

// Text of 8-bit codes centred vertically in `r`, from its left edge, its
// middle or its right edge.
void Label(DC& dc, const RECT& r, std::string_view text, COLORREF color = kInk, DWORD align = SS_LEFT) {
  dc.SelectFont(ControlFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(color);
  const TEXTMETRIC tm = dc.GetTextMetrics();
  const int width = dc.GetTextExtent(text).cx;
  const int x = align == SS_RIGHT ? r.right - width : align == SS_CENTER ? r.left + (r.Width() - width) / 2 : r.left;
  dc.ExtTextOut(x, r.top + (r.Height() - tm.tmHeight) / 2, ETO_CLIPPED, &r, text);
}

// The colours the control's parent gives it (WM_CTLCOLOR), its own unless
// the parent says otherwise; the background filled when there is one.
CtlColor Colors(Window& w, DC& dc, int type, COLORREF background) {
  // The parent edits this local through the pointer in lParam, so it must not keep that pointer
  // after the message.
  CtlColor c{type, kInk, background};
  if (Window* parent = w.GetParent()) parent->SendMessage(WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&c));
  if (c.background != CLR_INVALID) dc.FillSolidRect(w.GetClientRect(), c.background);
  return c;
}

// A caption without its mnemonic marks: "&Start" reads "Start".
std::string Caption(std::string_view text) {
  // A doubled mark stands for a real one: the inner ++i steps to the second '&', which is then
  // added. "A&&B" reads "A&B", and a single '&' at the end is dropped.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&' && ++i)) out += text[i];
  return out;
}

}  // namespace

HFONT ControlFont() {
  static const HFONT font = [] {
    LOGFONT lf;
    lf.lfFaceName = "DejaVu Sans";
    lf.lfHeight = -11;
    return HFONT(FreeTypeFont::Create(lf));
  }();
  return font;
}

// Check box, radio button, group box.

bool ButtonCtl::CreateControl(std::string_view caption, DWORD style, const RECT& rect, Window* parent, int id) {
  return Create(kStaticClass, caption, style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void ButtonCtl::SetCheck(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (IsAlive()) Invalidate(false);
}

void ButtonCtl::Click() {
  if (Type() == BS_PUSHBUTTON || Type() == BS_DEFPUSHBUTTON) {
    // Told below, like every click.
  } else if (Type() == BS_AUTOCHECKBOX) {
    SetCheck(!checked_);
  } else if (Type() == BS_AUTORADIOBUTTON) {
    // The group runs, in the order of the control ids, from the nearest
    // sibling with WS_GROUP at or before this one to the next one with it.
    if (Window* parent = GetParent()) {
      // With ids 10 (WS_GROUP), 11, 12 (WS_GROUP) and 13, a click on 11 walks back to 10, clears
      // it and stops at 12. Without a WS_GROUP at or before the button, the group starts at the
      // first radio button. The stable sort keeps siblings of equal id in child order.
      std::vector<ButtonCtl*> radios;
      for (Window* w : parent->Children())
        if (auto* b = dynamic_cast<ButtonCtl*>(w); b && b->Type() == BS_AUTORADIOBUTTON) radios.push_back(b);
      std::stable_sort(radios.begin(), radios.end(),
                       [](const ButtonCtl* x, const ButtonCtl* y) { return x->GetDlgCtrlID() < y->GetDlgCtrlID(); });
      const auto self = std::find(radios.begin(), radios.end(), this);
      auto first = self;
      while (first != radios.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
      for (auto it = first; it != radios.end(); ++it) {
        if (it != first && ((*it)->GetStyle() & WS_GROUP)) break;
        if (*it != this) (*it)->SetCheck(false);
      }
    }
    SetCheck(true);
  } else {
    return;
  }
  Tell(*this, BN_CLICKED);
}

void ButtonCtl::Paint(DC& dc) {
  const RECT c = GetClientRect();
  if (Type() == BS_PUSHBUTTON || Type() == BS_DEFPUSHBUTTON) {
    const CtlColor colors = Colors(*this, dc, CTLCOLOR_BTN, RGB(212, 208, 200));
    // A raised face; the default button has a frame of ink round it.
    dc.FillSolidRect({c.left, c.top, c.right, c.top + 1}, kField);
    dc.FillSolidRect({c.left, c.top, c.left + 1, c.bottom}, kField);
    dc.FillSolidRect({c.left, c.bottom - 1, c.right, c.bottom}, kShadow);
    dc.FillSolidRect({c.right - 1, c.top, c.right, c.bottom}, kShadow);
    if (Type() == BS_DEFPUSHBUTTON) Frame(dc, c, kInk);
    Label(dc, c, Caption(GetWindowText()), colors.text, SS_CENTER);
    return;
  }
  const CtlColor colors = Colors(*this, dc, CTLCOLOR_BTN, CLR_INVALID);
  if (Type() == BS_GROUPBOX) {
    Frame(dc, {c.left, c.top + 6, c.right, c.bottom}, kShadow);
    if (!GetWindowText().empty())
      Label(dc, {c.left + 8, c.top, c.right - 8, c.top + 13}, Caption(GetWindowText()), colors.text);
    return;
  }
  // The mark shrinks in a control less than 13 pixels wide or high and is centred vertically: in a
  // height of 21 it starts at (21 - 13) / 2 = 4.
  const int size = std::min(13, std::min(c.Width(), c.Height()));
  const bool right = (GetStyle() & BS_LEFTTEXT) != 0;
  const int x = right ? c.right - size : c.left, y = c.top + (c.Height() - size) / 2;
  const RECT box{x, y, x + size, y + size};
  if (Type() == BS_AUTORADIOBUTTON) {
    dc.SelectPen(Pen{PS_SOLID, 1, kShadow});
    dc.SelectBrush(Brush::Solid(kField));
    dc.Ellipse(box.left, box.top, box.right, box.bottom);
    if (checked_) {
      dc.SelectPen(Pen{PS_SOLID, 1, kInk});
      dc.SelectBrush(Brush::Solid(kInk));
      dc.Ellipse(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
    }
  } else {
    dc.FillSolidRect(box, kField);
    Frame(dc, box, kShadow);
    if (checked_) {
      dc.SelectPen(Pen{PS_SOLID, 2, kInk});
      dc.MoveTo(box.left + 3, box.top + 6);
      dc.LineTo(box.left + 5, box.bottom - 4);
      dc.LineTo(box.right - 3, box.top + 3);
    }
  }
  if (!GetWindowText().empty()) {
    const RECT text = right ? RECT{c.left, c.top, x - 4, c.bottom} : RECT{x + size + 4, c.top, c.right, c.bottom};
    Label(dc, text, Caption(GetWindowText()), colors.text, right ? SS_RIGHT : SS_LEFT);
  }
}

LRESULT ButtonCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(*dc); });
      return 0;
    case WM_LBUTTONDOWN:
      if (Type() != BS_GROUPBOX) {
        if (GetFocus() != this) SetFocus();
        Click();
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) Click();
      return 0;
    case WM_GETDLGCODE:
      return Type() == BS_GROUPBOX ? 0 : DLGC_WANTCHARS;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

// Static text.

bool StaticCtl::CreateControl(std::string_view text, DWORD style, const RECT& rect, Window* parent, int id) {
  return Create(kStaticClass, text, style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void StaticCtl::Paint(DC& dc) {
  if (GetStyle() & SS_GRAYRECT) {
    dc.FillSolidRect(GetClientRect(), GetSysColor(COLOR_3DSHADOW));
    return;
  }
  const CtlColor colors = Colors(*this, dc, CTLCOLOR_STATIC, CLR_INVALID);
  // The mask leaves just the alignment bits, since Label compares the value for equality; other
  // bits such as WS_CHILD would turn centred text into left-aligned text.
  Label(dc, GetClientRect(), GetWindowText(), colors.text, GetStyle() & (SS_CENTER | SS_RIGHT));
}

LRESULT StaticCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(*dc); });
      return 0;
    case WM_SETTEXT: {
      const LRESULT r = Window::WindowProc(msg, wParam, lParam);
      Invalidate(false);
      return r;
    }
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

// Trackbar.

bool TrackBarCtl::CreateControl(DWORD style, const RECT& rect, Window* parent, int id) {
  return Create(kStaticClass, "", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void TrackBarCtl::SetRange(int min, int max) {
  // Swapped bounds are put in order, so min_ <= max_ holds, as std::clamp in SetPos requires.
  // Setting the position again pulls it inside the new bounds: 80 becomes 50 when the range
  // shrinks to 0..50.
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  SetPos(pos_);
}

void TrackBarCtl::SetPos(int pos) {
  pos = std::clamp(pos, min_, max_);
  if (pos == pos_) return;
  pos_ = pos;
  if (IsAlive()) Invalidate(false);
}

int TrackBarCtl::PosAt(int x) const {
  const RECT c = GetClientRect();
  // The track lies 5 pixels in from each side, as in Paint, and counts as at least one pixel to
  // keep the divisor above zero. Adding span / 2 rounds to the nearest position: for a width of
  // 110 and a range of 0..10, x = 60 gives (55 * 10 + 50) / 100 = 6. The product is taken in long
  // long so that a wide range does not overflow an int.
  const int span = std::max(1, c.Width() - 10);
  return min_ +
         static_cast<int>((static_cast<long long>(std::clamp(x - 5, 0, span)) * (max_ - min_) + span / 2) / span);
}

void TrackBarCtl::Move(int pos, int code) {
  SetPos(pos);
  // Sends pos_ rather than pos, so the parent receives the clamped value. It is told even when the
  // position did not change, as at the end of a drag.
  if (Window* parent = GetParent())
    parent->SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos_), reinterpret_cast<LPARAM>(this));
}

void TrackBarCtl::Paint(DC& dc) {
  const RECT c = GetClientRect();
  const int mid = c.Height() / 2;
  dc.FillSolidRect({c.left + 5, mid - 2, c.right - 5, mid + 2}, kField);
  Frame(dc, {c.left + 5, mid - 2, c.right - 5, mid + 2}, kShadow);
  const int span = std::max(1, c.Width() - 10);
  // The inverse of PosAt: position 5 of 0..10 in a width of 110 puts the thumb's centre at 5 + 5 *
  // 100 / 10 = 55. The lower bound of 1 covers a range whose ends are equal.
  const int x = 5 + static_cast<int>(static_cast<long long>(pos_ - min_) * span / std::max(1, max_ - min_));
  const RECT thumb{x - 4, c.top + 1, x + 5, c.bottom - 1};
  dc.FillSolidRect(thumb, RGB(212, 208, 200));
  Frame(dc, thumb, kShadow);
}

LRESULT TrackBarCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(*dc); });
      return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != this) SetFocus();
      dragging_ = true;
      SetCapture();
      Move(PosAt(GET_X_LPARAM(lParam)), TB_THUMBTRACK);
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) Move(PosAt(GET_X_LPARAM(lParam)), TB_THUMBTRACK);
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        dragging_ = false;
        if (GetCapture() == this) ReleaseCapture();
        Move(pos_, TB_ENDTRACK);
      }
      return 0;
    case WM_KEYDOWN:
      // Move clamps, so a step past either end stops there. A key press counts as a finished
      // change and sends TB_ENDTRACK with no TB_THUMBTRACK before it.
      if (wParam == VK_LEFT || wParam == VK_DOWN) Move(pos_ - 1, TB_ENDTRACK);
      if (wParam == VK_RIGHT || wParam == VK_UP) Move(pos_ + 1, TB_ENDTRACK);
      if (wParam == VK_PRIOR) Move(pos_ + (max_ - min_) / 10, TB_ENDTRACK);
      if (wParam == VK_NEXT) Move(pos_ - (max_ - min_) / 10, TB_ENDTRACK);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

// Drop-down list.

bool ComboBoxCtl::CreateControl(DWORD style, const RECT& rect, Window* parent, int id) {
  // The window grows while the list is open, so the closed rectangle is kept apart: its height is
  // also the height of one list row.
  closed_ = rect;
  return Create(kStaticClass, "", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

namespace {

// The order of a sorted list: letters without regard to case, then the
// bytes, so that no two different names stand as equals.
bool SortsBefore(std::string_view a, std::string_view b) {
  const auto folded = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string fa = folded(a), fb = folded(b);
  // "a4" and "A4" fold alike, so the bytes decide and "A4" comes first.
  return fa != fb ? fa < fb : a < b;
}

}  // namespace

int ComboBoxCtl::AddString(std::string text) {
  // upper_bound needs a list already in this order, so CBS_SORT has to be set before the first
  // item. An equal text goes in after those already there; without the style the item goes to the
  // end.
  auto at = items_.end();
  if (GetStyle() & CBS_SORT)
    at = std::upper_bound(items_.begin(), items_.end(), text,
                          [](const std::string& t, const Item& item) { return SortsBefore(t, item.text); });
  // Taken before the insert, which invalidates the iterator.
  const int index = static_cast<int>(at - items_.begin());
  items_.insert(at, Item{std::move(text)});
  // The chosen item stays chosen when one goes in before it.
  if (current_ >= index) ++current_;
  if (IsAlive()) Invalidate(false);
  return index;
}

void ComboBoxCtl::SetItemData(int index, std::intptr_t data) {
  if (index >= 0 && index < GetCount()) items_[static_cast<std::size_t>(index)].data = data;
}

std::intptr_t ComboBoxCtl::GetItemData(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<std::size_t>(index)].data : 0;
}

// Items never given a value hold 0, so a search for 0 finds the first of those.
int ComboBoxCtl::FindItemData(std::intptr_t data) const {
  for (int i = 0; i < GetCount(); ++i)
    if (items_[static_cast<std::size_t>(i)].data == data) return i;
  return -1;
}

void ComboBoxCtl::ResetContent() {
  items_.clear();
  current_ = -1;
  if (IsAlive()) Invalidate(false);
}

int ComboBoxCtl::SetCurSel(int index) {
  // An index of -1 clears the choice, while a refused index leaves the old one; both return -1, so
  // the result does not tell them apart.
  if (index < -1 || index >= GetCount()) return -1;
  current_ = index;
  if (IsAlive()) Invalidate(false);
  return index;
}

const std::string& ComboBoxCtl::GetItemText(int index) const {
  // Gives out-of-range calls a string that outlives them; Paint relies on it to draw an empty
  // field when current_ is -1. A reference to a real item lasts only until the list changes.
  static const std::string none;
  return index >= 0 && index < GetCount() ? items_[static_cast<std::size_t>(index)].text : none;
}

void ComboBoxCtl::ShowDropDown(bool show) {
  if (show == dropped_ || !IsAlive()) return;
  dropped_ = show;
  if (!show) {
    MoveWindow(closed_.left, closed_.top, closed_.Width(), closed_.Height());
    return;
  }
  // Below the field where the parent has room, else above it.
  const int list = ItemHeight() * GetCount();
  // With a closed field from 100 to 120 and 5 items, the list needs 100 pixels. A parent 200 high
  // lacks the room, as 220 > 200, so the window spans 0 to 120 and the field stays at 100. Without
  // a parent the room equals the need and the list opens below.
  const int room = GetParent() ? GetParent()->GetClientRect().bottom : closed_.bottom + list;
  above_ = closed_.bottom + list > room;
  const int top = above_ ? std::max(0, closed_.top - list) : closed_.top;
  SetWindowPos(HWND_TOP, closed_.left, top, closed_.Width(), closed_.Height() + list, 0);
  Invalidate(false);
}

void ComboBoxCtl::ChooseFromList(int index) {
  // Closing comes first, so a click outside the rows or on the chosen item still closes the list,
  // and the parent is told after the window has been given its closed size again.
  ShowDropDown(false);
  if (index < 0 || index >= GetCount() || index == current_) return;
  SetCurSel(index);
  Tell(*this, CBN_SELCHANGE);
}

void ComboBoxCtl::Paint(DC& dc) {
  const RECT c = GetClientRect();
  const int h = ItemHeight();
  // above_ keeps its value from the last opening, so it counts only together with dropped_.
  const bool above = dropped_ && above_;
  const int fieldTop = above ? c.bottom - h : 0;
  const RECT field{0, fieldTop, c.right, fieldTop + h};
  const CtlColor colors = Colors(*this, dc, CTLCOLOR_LISTBOX, kField);
  Frame(dc, field, kShadow);
  // The arrow of the button at the field's right end.
  const int ax = c.right - 12, ay = fieldTop + h / 2 - 2;
  for (int i = 0; i < 4; ++i) dc.FillSolidRect({ax - 3 + i, ay + i, ax + 4 - i, ay + i + 1}, kInk);
  Label(dc, {4, fieldTop, c.right - 18, fieldTop + h}, GetItemText(current_), colors.text);
  if (!dropped_) return;
  const int listTop = above ? 0 : h;
  Frame(dc, {0, listTop, c.right, listTop + h * GetCount()}, kShadow);
  for (int i = 0; i < GetCount(); ++i) {
    const RECT r{1, listTop + i * h, c.right - 1, listTop + (i + 1) * h};
    if (i == current_) dc.FillSolidRect(r, RGB(10, 36, 106));
    Label(dc, {r.left + 3, r.top, r.right, r.bottom}, items_[static_cast<std::size_t>(i)].text);
  }
}

LRESULT ComboBoxCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(*dc); });
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != this) SetFocus();
      if (!dropped_) {
        ShowDropDown(true);
        return 0;
      }
      const int y = GET_Y_LPARAM(lParam);
      const int listTop = above_ ? 0 : ItemHeight();
      // With rows of 20 and the list below, y = 45 gives row (45 - 20) / 20 = 1. A click on the
      // field gives -1 when the list is below it and GetCount() or more when the list is above;
      // both close the list without a choice.
      const int index = y >= listTop ? (y - listTop) / ItemHeight() : -1;
      ChooseFromList(index < GetCount() ? index : -1);
      return 0;
    }
    case WM_KILLFOCUS:
      ShowDropDown(false);
      return 0;
    case WM_KEYDOWN:
      // Goes through ChooseFromList, so an arrow key also closes an open list and tells the parent
      // of each step. With nothing chosen, Down takes the first item.
      if (wParam == VK_DOWN && current_ + 1 < GetCount()) ChooseFromList(current_ + 1);
      if (wParam == VK_UP && current_ > 0) ChooseFromList(current_ - 1);
      if (wParam == VK_ESCAPE) ShowDropDown(false);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

}  // namespace platform
