/*
 * Turns mouse, timer and key messages into scroll requests and draws the bar. Painting, hit
 * testing and dragging all take their geometry from Measure, so what is seen and what is pressed
 * agree. A press sets pressed_, which decides what later moves and timer ticks mean until the
 * button is released or the capture is lost. Requests leave through Scrolled, and thumbPos_
 * changes only through SetScrollPos or SetScrollRange.
 */
#include "platform/paint.h"
#include "platform/scrollbarctl.h"

#include <algorithm>

#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/sysmetrics.h"

namespace platform {

namespace {

constexpr std::uintptr_t kRepeatTimer = 1;
// A held part sends requests at about 0, 400, 450 and 500 ms: the long first wait lets a short
// click count once.
constexpr std::uint32_t kFirstRepeatMs = 400;
constexpr std::uint32_t kRepeatMs = 50;

void Bevel(DC* dc, const RECT& r, bool sunken) {
  dc->FillSolidRect(r, GetSysColor(COLOR_3DFACE));
  const COLORREF light = GetSysColor(COLOR_3DHILIGHT), dark = GetSysColor(COLOR_3DSHADOW);
  dc->FillSolidRect({r.left, r.top, r.right, r.top + 1}, sunken ? dark : light);
  dc->FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, sunken ? dark : light);
  // A sunken face keeps only its dark top and left edges.
  if (!sunken) {
    dc->FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, GetSysColor(COLOR_3DDKSHADOW));
    dc->FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, GetSysColor(COLOR_3DDKSHADOW));
  }
}

// A small solid triangle pointing away from the track's middle.
void Arrow(DC* dc, const RECT& r, bool vertical, bool toStart, bool sunken) {
  const int size = std::max(2, std::min(r.Width(), r.Height()) / 4);
  const int cx = (r.left + r.right) / 2 + (sunken ? 1 : 0), cy = (r.top + r.bottom) / 2 + (sunken ? 1 : 0);
  const COLORREF c = GetSysColor(COLOR_BTNTEXT);
  // Slice i is 2i+1 pixels long, and d places it along the bar. In a 16-pixel button size is 4, so
  // slices of 1, 3, 5 and 7 pixels run from the tip to the base.
  for (int i = 0; i < size; ++i) {
    const int d = toStart ? i - size / 2 : size / 2 - i;
    if (vertical)
      dc->FillSolidRect({cx - i, cy + d, cx + i + 1, cy + d + 1}, c);
    else
      dc->FillSolidRect({cx + d, cy - i, cx + d + 1, cy + i + 1}, c);
  }
}

}  // namespace

bool ScrollBarCtl::CreateControl(DWORD style, const RECT& rect, Window* parent, int id) {
  return Create(kClassName, "", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void ScrollBarCtl::SetScrollRange(int min, int max, bool redraw) {
  rangeMin_ = min;
  // A max below min gives an empty range at min: (10, 5) becomes 10..10 and the position 10.
  // Presses are ignored on such a bar.
  rangeMax_ = std::max(min, max);
  thumbPos_ = std::clamp(thumbPos_, rangeMin_, rangeMax_);
  if (redraw) Invalidate(false);
}

void ScrollBarCtl::GetScrollRange(int* min, int* max) const {
  if (min) *min = rangeMin_;
  if (max) *max = rangeMax_;
}

// Sends no request, so an owner may call it while handling one. During a drag the thumb is still
// drawn at trackPos_.
int ScrollBarCtl::SetScrollPos(int pos, bool redraw) {
  const int old = thumbPos_;
  thumbPos_ = std::clamp(pos, rangeMin_, rangeMax_);
  if (redraw) Invalidate(false);
  return old;
}

// For a vertical bar 16 wide and 200 long, range 0..100 and position 50: the arrows take 16 each,
// the track 168, the thumb 16. That leaves 152 pixels of room, offset 76, and a thumb from 92 to
// 108.
ScrollBarCtl::Layout ScrollBarCtl::Measure() const {
  const RECT c = GetClientRect();
  const bool v = IsVertical();
  const int length = v ? c.Height() : c.Width();
  const int across = v ? c.Width() : c.Height();
  // The buttons are square until the bar is shorter than two of them, then share its length and
  // leave no track or thumb.
  const int arrow = std::min(across, length / 2);
  Layout l;
  if (v) {
    l.first = {0, 0, c.right, arrow};
    l.second = {0, c.bottom - arrow, c.right, c.bottom};
    l.track = {0, arrow, c.right, c.bottom - arrow};
  } else {
    l.first = {0, 0, arrow, c.bottom};
    l.second = {c.right - arrow, 0, c.right, c.bottom};
    l.track = {arrow, 0, c.right - arrow, c.bottom};
  }
  const int trackLength = std::max(0, length - 2 * arrow);
  const int thumb = std::min(std::max(8, arrow), trackLength);
  const int room = trackLength - thumb;
  const int shown = pressed_ == Part::Thumb ? trackPos_ : thumbPos_;
  // The product is taken in 64 bits, as a wide range times the room may exceed an int.
  const int offset = rangeMax_ > rangeMin_
                         ? static_cast<int>(static_cast<long long>(shown - rangeMin_) * room / (rangeMax_ - rangeMin_))
                         : 0;
  if (rangeMax_ <= rangeMin_ || thumb <= 0)
    l.thumb = {};
  else if (v)
    l.thumb = {0, arrow + offset, c.right, arrow + offset + thumb};
  else
    l.thumb = {arrow + offset, 0, arrow + offset + thumb, c.bottom};
  return l;
}

// The inverse of Measure's offset, rounded down: with the numbers there, a thumb start of 92 gives
// 76 * 100 / 152 = 50. Pointers beyond either end give the end positions.
int ScrollBarCtl::PosAt(int along, int grabOffset) const {
  const Layout l = Measure();
  const bool v = IsVertical();
  const int thumb = v ? l.thumb.Height() : l.thumb.Width();
  const int start = v ? l.track.top : l.track.left;
  const int room = (v ? l.track.Height() : l.track.Width()) - thumb;
  if (room <= 0) return rangeMin_;
  const int offset = std::clamp(along - grabOffset - start, 0, room);
  return rangeMin_ + static_cast<int>(static_cast<long long>(offset) * (rangeMax_ - rangeMin_) / room);
}

ScrollBarCtl::Part ScrollBarCtl::PartAt(POINT p) const {
  const Layout l = Measure();
  if (l.first.Contains(p)) return Part::First;
  if (l.second.Contains(p)) return Part::Second;
  // The thumb lies inside the track, so it has to be tested first.
  if (l.thumb.Contains(p)) return Part::Thumb;
  if (!l.track.Contains(p)) return Part::None;
  const int thumbStart = IsVertical() ? l.thumb.top : l.thumb.left;
  return Along(p) < thumbStart ? Part::PageBefore : Part::PageAfter;
}

// Sends only while the pointer is still on the part pressed. Paging therefore pauses once the
// thumb arrives under the pointer, and a held arrow pauses while the pointer is off it.
void ScrollBarCtl::Repeat() {
  const Part under = PartAt(mouse_);
  switch (pressed_) {
    case Part::First:
      if (under == Part::First) Scrolled(SB_LINEUP, thumbPos_);
      break;
    case Part::Second:
      if (under == Part::Second) Scrolled(SB_LINEDOWN, thumbPos_);
      break;
    case Part::PageBefore:
      if (under == Part::PageBefore) Scrolled(SB_PAGEUP, thumbPos_);
      break;
    case Part::PageAfter:
      if (under == Part::PageAfter) Scrolled(SB_PAGEDOWN, thumbPos_);
      break;
    default:
      break;
  }
}

void ScrollBarCtl::Scrolled(int code, int thumbPos) {
  // The code goes in the low word and the position in the high word; lParam tells the parent which
  // bar is asking. Without a parent the request is dropped.
  if (Window* parent = GetParent())
    parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, thumbPos),
                        reinterpret_cast<LPARAM>(this));
}

Brush ScrollBarCtl::TrackBrush() { return GetSysColorBrush(COLOR_SCROLLBAR); }

void ScrollBarCtl::Paint(DC* dc) {
  const Layout l = Measure();
  dc->FillRect(l.track, TrackBrush());
  const bool v = IsVertical();
  Bevel(dc, l.first, pressed_ == Part::First && PartAt(mouse_) == Part::First);
  Arrow(dc, l.first, v, true, pressed_ == Part::First && PartAt(mouse_) == Part::First);
  Bevel(dc, l.second, pressed_ == Part::Second && PartAt(mouse_) == Part::Second);
  Arrow(dc, l.second, v, false, pressed_ == Part::Second && PartAt(mouse_) == Part::Second);
  // A disabled bar, or one with an empty range, shows a bare track.
  if (!l.thumb.IsEmpty() && IsWindowEnabled()) Bevel(dc, l.thumb, false);
}

LRESULT ScrollBarCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Paint covers the buttons and the track itself, so no background is erased first.
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_LBUTTONDOWN: {
      mouse_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (rangeMax_ <= rangeMin_) return 0;
      SetCapture();
      pressed_ = PartAt(mouse_);
      if (pressed_ == Part::Thumb) {
        const Layout l = Measure();
        // Keeps the thumb from jumping to the pointer: pressed at 95 with the thumb starting at
        // 92, grab_ is 3, which PosAt takes off again.
        grab_ = Along(mouse_) - (IsVertical() ? l.thumb.top : l.thumb.left);
        trackPos_ = thumbPos_;
      } else if (pressed_ != Part::None) {
        // The first request goes out with the press itself; Repeat needs mouse_ and pressed_
        // already set.
        Repeat();
        firstRepeat_ = true;
        SetTimer(kRepeatTimer, kFirstRepeatMs);
      }
      Invalidate(false);
      return 0;
    }
    case WM_MOUSEMOVE:
      mouse_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (pressed_ == Part::Thumb) {
        const int at = PosAt(Along(mouse_), grab_);
        // Pointer moves too small to change the position send nothing.
        if (at != trackPos_) {
          trackPos_ = at;
          Scrolled(SB_THUMBTRACK, trackPos_);
          Invalidate(false);
        }
      } else if (pressed_ != Part::None) {
        // Redraws a pressed arrow raised or sunken as the pointer leaves it or comes back.
        Invalidate(false);
      }
      return 0;
    case WM_TIMER:
      if (wParam != kRepeatTimer) return 0;
      if (firstRepeat_) {
        firstRepeat_ = false;
        SetTimer(kRepeatTimer, kRepeatMs);
      }
      Repeat();
      return 0;
    case WM_LBUTTONUP: {
      if (pressed_ == Part::None) return 0;
      KillTimer(kRepeatTimer);
      const Part was = pressed_;
      // Cleared before the capture is released, so that a WM_CAPTURECHANGED this causes finds no
      // press to cancel.
      pressed_ = Part::None;
      if (GetCapture() == this) ReleaseCapture();
      if (was == Part::Thumb) Scrolled(SB_THUMBPOSITION, trackPos_);
      // Uses thumbPos_, which is already the owner's answer if it set the position during the
      // request before.
      Scrolled(SB_ENDSCROLL, thumbPos_);
      Invalidate(false);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the capture: the press ends without a request, and a dragged thumb
      // goes back to thumbPos_.
      if (pressed_ != Part::None && reinterpret_cast<Window*>(lParam) != this) {
        KillTimer(kRepeatTimer);
        pressed_ = Part::None;
        Invalidate(false);
      }
      return 0;
    case WM_KEYDOWN: {
      const bool v = IsVertical();
      switch (static_cast<int>(wParam)) {
        case VK_UP:
          // Arrow keys across the bar's direction are swallowed; the page, Home and End keys work
          // in both.
          if (v) Scrolled(SB_LINEUP, thumbPos_);
          return 0;
        case VK_DOWN:
          if (v) Scrolled(SB_LINEDOWN, thumbPos_);
          return 0;
        case VK_LEFT:
          if (!v) Scrolled(SB_LINELEFT, thumbPos_);
          return 0;
        case VK_RIGHT:
          if (!v) Scrolled(SB_LINERIGHT, thumbPos_);
          return 0;
        case VK_PRIOR:
          Scrolled(SB_PAGEUP, thumbPos_);
          return 0;
        case VK_NEXT:
          Scrolled(SB_PAGEDOWN, thumbPos_);
          return 0;
        case VK_HOME:
          Scrolled(SB_TOP, thumbPos_);
          return 0;
        case VK_END:
          Scrolled(SB_BOTTOM, thumbPos_);
          return 0;
        default:
          return DefWindowProc(msg, wParam, lParam);
      }
    }
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}

}  // namespace platform
