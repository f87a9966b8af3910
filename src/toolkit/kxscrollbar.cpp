/*
 * Drives a scroll bar control whose thumb may count coarser steps than the position it stands for.
 * Scroll and SetPos settle pos_ in the caller's units, ShowThumb turns it into a thumb step, and
 * Report passes the news on. SetRange picks scale_, which the conversions use, so the range must
 * be set before a position in it. While an item is attached, the bar works on a copy of its record
 * and hands range and position back on detach.
 */
#include "toolkit/kxscrollbar.h"

#include <algorithm>
#include <climits>

#include "platform/sysmetrics.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

KxScrollBar::KxScrollBar(int min, int max, int pageSize)
    : KxSuperScrollBar(min, max, pageSize), brush_(GetSysColorBrush(COLOR_SCROLLBAR)) {}

bool KxScrollBar::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return CreateControl(style, rect, parent, id);
}

void KxScrollBar::ShowThumb(bool redraw) {
  SetScrollPos(static_cast<int>((static_cast<long long>(pos_) - min_) / scale_), redraw);
}

void KxScrollBar::SetRange(int min, int max, bool reset) {
  min_ = min;
  max_ = max;
  const long long span = static_cast<long long>(max) - min;
  // Picks a whole scale that keeps the thumb range within 32767, unless max is INT_MAX: 0 to
  // 100003 gives 100002 / 32767 + 1 = 4, so the control runs from 0 to 25000.
  scale_ = max == INT_MAX ? 1 : static_cast<int>(std::max<long long>(0, span - 1) / 32767 + 1);
  if (created_) SetScrollRange(0, static_cast<int>(std::max<long long>(0, span) / scale_), false);
  if (reset || pos_ > max_) pos_ = min_;
  if (created_) ShowThumb(false);
  Redraw(false);
}

void KxScrollBar::Scroll(int code, int value) {
  int pos = pos_;
  switch (code) {
    case SB_LINEUP:
      // A line step at the end of the range returns before Report, so nobody is told; a page step
      // there still reports.
      if (pos_ <= min_) return;
      pos = std::max(min_, pos_ - lineSize_);
      break;
    case SB_LINEDOWN:
      if (pos_ >= max_) return;
      pos = std::min(max_, pos_ + lineSize_);
      break;
    case SB_PAGEUP:
      pos = std::max(min_, pos_ - pageSize_);
      break;
    case SB_PAGEDOWN:
      pos = std::min(max_, pos_ + pageSize_);
      break;
    case SB_THUMBTRACK:
      // At scale 4 the last thumb step, 25000, stands for 100000 only; dragging there gives max_
      // itself, so that 100003 can be reached.
      if (value >= (static_cast<long long>(max_) - min_) / scale_) {
        pos = max_;
        break;
      }
      [[fallthrough]];
    case SB_THUMBPOSITION:
      pos = static_cast<int>(std::clamp<long long>(static_cast<long long>(value) * scale_ + min_, min_, max_));
      break;
    case SB_TOP:
      pos = min_;
      break;
    case SB_BOTTOM:
      pos = max_;
      break;
    default:
      break;
  }
  pos_ = pos;
  ShowThumb(true);
  Report(code);
}

void KxScrollBar::SetPos(int pos, bool redraw, bool notify) {
  // std::clamp needs its bounds in order: with max_ below min_ the upper bound becomes min_, and
  // the position lands there.
  pos_ = std::clamp(pos, min_, std::max(min_, max_));
  if (created_) ShowThumb(redraw);
  if (notify) Report(SB_THUMBPOSITION);
}

bool KxScrollBar::IsAtMax(int pos) const { return pos == max_ / scale_ * scale_; }

void KxScrollBar::HandleKey(int virtualKey, int repeat, int flags) {
  PostMessage(WM_KEYDOWN, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(repeat | (flags << 16)));
}

void KxScrollBar::Move(int x, int y, int width, int height, bool repaint) { MoveWindow(x, y, width, height, repaint); }

void KxScrollBar::MoveToRect(const RECT& rect, bool repaint) {
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

void KxScrollBar::Redraw(bool erase) {
  if (created_ && IsAlive()) Invalidate(erase);
}

void KxScrollBar::SetColor(KxColor color) {
  brush_ = Brush::Solid(color);
  Redraw(false);
}

void KxScrollBar::OnAttach(KxTabScrollBar* item) {
  SetAttachedItem(item);
  // The bar runs the way its item does, whatever bar it was made as.
  ModifyStyle(item->IsHorizontal() ? SBS_VERT : 0, item->IsHorizontal() ? 0 : SBS_VERT);
  // SetRange resets pos_ to min_ and fixes the scale, so the item's position must go in
  // afterwards; it came from the item and is not reported back.
  SetRange(item->Min(), item->Max(), true);
  SetLineSize(item->LineSize());
  SetPageSize(item->PageSize());
  SetPos(item->Position(), true, false);
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
}

LRESULT KxScrollBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const LRESULT r = ScrollBarCtl::WindowProc(msg, wParam, lParam);
      // Must be set before SetRange, which would otherwise not pass the range kept since
      // construction to the control.
      created_ = true;
      SetRange(min_, max_, true);
      return r;
    }
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabScrollBar*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      if (KxTabScrollBar* item = AttachedItem()) {
        item->StoreRange(min_, max_);
        item->StorePosition(pos_);
      }
      SetAttachedItem(nullptr);
      return 0;
    default:
      return ScrollBarCtl::WindowProc(msg, wParam, lParam);
  }
}
