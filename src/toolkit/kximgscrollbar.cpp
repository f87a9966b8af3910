/*
 * Draws a scroll bar from a track and a thumb image and turns mouse, timer and key input into
 * positions. Gestures go through Scroll, which works out the new position, reports it and
 * repaints; part_ remembers what the mouse is holding, and OnMouseMove, OnTimer and OnButtonUp act
 * on it. Layout must have set the track limits before pixels and positions can be converted.
 * Erasing draws the whole track, while painting only moves the thumb from its old rectangle in
 * thumb_ to its new one.
 */
#include "platform/paint.h"
#include "toolkit/kximgscrollbar.h"

#include <algorithm>

#include "platform/focus.h"
#include "platform/keys.h"
#include "toolkit/repaint.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

KxImgScrollBar::KxImgScrollBar(int buttonSize, KxImage* track, KxImage* thumb, bool horizontal, int min, int max,
                               int pageSize)
    : KxSuperScrollBar(min, max, pageSize),
      horizontal_(horizontal),
      track_(track),
      thumbImage_(thumb),
      buttonSize_(static_cast<std::int16_t>(buttonSize)) {}

bool KxImgScrollBar::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return Window::Create("", "KxImgScrollBar", (style & ~WS_TABSTOP) | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void KxImgScrollBar::Layout(bool applyRange) {
  if (!track_) return;
  const int width = windowRect_.Width(), height = windowRect_.Height();
  thumb_ = horizontal_ ? RECT{0, 0, buttonSize_ - 1, height} : RECT{0, 0, width, buttonSize_ - 1};
  // The thumb image holds two pictures side by side, each half its width: the thumb itself on the
  // left and its mask on the right.
  halfThumbWidth_ = static_cast<std::int16_t>(thumbImage_ ? thumbImage_->GetWidth() / 2 : 0);
  thumbHeight_ = static_cast<std::int16_t>(thumbImage_ ? thumbImage_->GetHeight() : 0);
  const int halfLength = horizontal_ ? halfThumbWidth_ / 2 : thumbHeight_ / 2;
  const int length = horizontal_ ? width : height;
  // These are the limits for the thumb's centre, not for its edges. A vertical bar 200 high with
  // buttons of 16 and a thumb 20 high gets 16 + 10 = 26 and 200 - 10 - 16 = 174.
  trackStart_ = static_cast<std::int16_t>(buttonSize_ + halfLength);
  trackEnd_ = static_cast<std::int16_t>(length - halfLength - buttonSize_);
  // Applying the range also puts the position back to min_, so callers that must keep the position
  // pass false.
  if (applyRange) SetRange(min_, max_, true);
  if (horizontal_) {
    firstArrow_ = {0, 0, buttonSize_, height};
    secondArrow_ = {width - buttonSize_, 0, width, height};
  } else {
    firstArrow_ = {0, 0, width, buttonSize_};
    secondArrow_ = {0, height - buttonSize_, width, height};
  }
}

// A pixel outside the track limits gives a position outside the range, which the caller has to
// clamp. With limits 26 and 174 and a range of 0 to 100, pixel 100 gives 74 / 148 * 100 = 50. The
// subtraction is done in double so that a wide range cannot overflow an int.
int KxImgScrollBar::PixelToPos(int pixel) const {
  if (trackEnd_ == trackStart_) return min_;
  const double fraction = static_cast<double>(pixel - trackStart_) / (trackEnd_ - trackStart_);
  return min_ + static_cast<int>(fraction * (static_cast<double>(max_) - min_));
}

int KxImgScrollBar::PosToPixel() const {
  if (max_ == min_) return trackStart_;
  const double fraction = (static_cast<double>(pos_) - min_) / (static_cast<double>(max_) - min_);
  return trackStart_ + static_cast<int>(fraction * (trackEnd_ - trackStart_));
}

// For the page and thumb codes, value is a pixel along the bar. When a code yields the position
// already held, nothing is reported or repainted; codes that reach the default branch, such as
// SB_ENDSCROLL, are reported regardless.
void KxImgScrollBar::Scroll(int code, int value) {
  if (static_cast<long long>(max_) - min_ < 1) return;
  int pos = pos_;
  bool changed = false;
  switch (code) {
    case SB_LINEUP:
      if (pos > min_) pos -= 1;
      break;
    case SB_LINEDOWN:
      if (pos < max_) pos += 1;
      break;
    case SB_PAGEUP: {
      // A page does not go past the place under the pointer: from 50, with a page of 10 and a
      // target of 45, it stops at 45, and the next repeat does nothing.
      const int target = PixelToPos(value);
      if (target >= pos) return;
      pos = std::max(pos - pageSize_, target);
      break;
    }
    case SB_PAGEDOWN: {
      const int target = PixelToPos(value);
      if (target <= pos) return;
      pos = std::min(pos + pageSize_, target);
      break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      pos = PixelToPos(std::clamp(value, static_cast<int>(trackStart_), std::max<int>(trackStart_, trackEnd_)));
      break;
    case SB_TOP:
      pos = min_;
      break;
    case SB_BOTTOM:
      pos = max_;
      break;
    default:
      changed = true;  // reported without a change
      break;
  }
  if (!changed && pos == pos_) return;
  pos_ = std::clamp(pos, min_, max_);
  const WindowRef self(this);
  Report(code);
  if (self.Get()) Redraw(false);
}

void KxImgScrollBar::HandleKey(int virtualKey, int, int) {
  switch (virtualKey) {
    case VK_PRIOR:
      // The ends of the track stand for min_ and max_, so the pointer limit in Scroll leaves a key
      // its full page, cut short only at the ends of the range.
      Scroll(SB_PAGEUP, trackStart_);
      break;
    case VK_NEXT:
      Scroll(SB_PAGEDOWN, trackEnd_);
      break;
    case VK_END:
      Scroll(SB_BOTTOM, 0);
      break;
    case VK_HOME:
      Scroll(SB_TOP, 0);
      break;
    case VK_UP:
      Scroll(SB_LINEUP, 0);
      break;
    case VK_DOWN:
      Scroll(SB_LINEDOWN, 0);
      break;
    default:
      break;
  }
}

void KxImgScrollBar::Move(int x, int y, int width, int height, bool repaint) {
  MoveToRect(RectXYWH(x, y, width, height), repaint);
}

void KxImgScrollBar::MoveToRect(const RECT& rect, bool repaint) {
  windowRect_ = rect;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
  Layout(true);
}

void KxImgScrollBar::SetImages(KxImage* track, KxImage* thumb) {
  if (track) track_ = track;
  if (thumb) thumbImage_ = thumb;
  Layout(false);
  if (IsAlive()) Invalidate(true);
}

void KxImgScrollBar::SetPos(int pos, bool redraw, bool notify) {
  pos_ = std::clamp(pos, min_, std::max(min_, max_));
  lastDragPos_ = pos_;
  if (redraw) Redraw(false);
  if (notify) Report(SB_THUMBPOSITION);
}

void KxImgScrollBar::SetRange(int min, int max, bool reset) {
  min_ = min;
  max_ = std::max(min, max);
  if (reset || pos_ > max_) pos_ = min_;
  Redraw(false);
}

void KxImgScrollBar::Redraw(bool erase) {
  // created_ is still false during the Layout call in WM_CREATE, which keeps that call from
  // painting too early.
  if (!created_ || !IsAlive()) return;
  if (erase) Invalidate(true);
  toolkit::RepaintNow(this);
}

void KxImgScrollBar::ComputeThumb() {
  const int centre = PosToPixel();
  const RECT client = GetClientRect();
  if (horizontal_) {
    const int top = (client.Height() - thumbHeight_) / 2;
    const int left = centre - halfThumbWidth_ / 2;
    thumb_ = {left, top, left + halfThumbWidth_, top + thumbHeight_};
  } else {
    const int left = (client.Width() - halfThumbWidth_) / 2;
    const int top = centre - thumbHeight_ / 2;
    thumb_ = {left, top, left + halfThumbWidth_, top + thumbHeight_};
  }
}

void KxImgScrollBar::DrawThumb(DC* dc) {
  if (!track_) return;
  // Erase the thumb where it was, then draw it where it is now.
  track_->Draw(dc, thumb_.left, thumb_.top, std::max(1, thumb_.Width()), std::max(1, thumb_.Height()), thumb_.left,
               thumb_.top);
  if (static_cast<long long>(max_) - min_ <= 0 || !thumbImage_ || halfThumbWidth_ <= 0) return;
  // thumb_ must keep the old rectangle until the track has been restored there; only then may it
  // move.
  ComputeThumb();
  // The mask half clears the thumb's shape, and the picture half is then ORed into it.
  thumbImage_->Draw(dc, thumb_.left, thumb_.top, halfThumbWidth_, thumbHeight_, halfThumbWidth_, 0, SRCAND);
  thumbImage_->Draw(dc, thumb_.left, thumb_.top, halfThumbWidth_, thumbHeight_, 0, 0, SRCPAINT);
}

bool KxImgScrollBar::OverArrowOrThumb(POINT p) const {
  return firstArrow_.Contains(p) || secondArrow_.Contains(p) || thumb_.Contains(p);
}

// The first step is taken at once and the timer repeats it while the button is held. A held thumb
// needs no timer, since it follows the mouse moves that the capture brings in.
void KxImgScrollBar::OnButtonDown(POINT p) {
  if (static_cast<long long>(max_) - min_ < 1) return;
  pressPoint_ = mouse_ = p;
  const WindowRef self(this);
  if (firstArrow_.Contains(p)) {
    part_ = kFirstArrow;
    Scroll(SB_LINEUP, 0);
    if (!self.Get()) return;
    StartRepeat(kFirstRepeatMs);
  } else if (secondArrow_.Contains(p)) {
    part_ = kSecondArrow;
    Scroll(SB_LINEDOWN, 0);
    if (!self.Get()) return;
    StartRepeat(kFirstRepeatMs);
  } else if (thumb_.Contains(p)) {
    part_ = kThumb;
    Scroll(SB_THUMBTRACK, Along(p));
    if (!self.Get()) return;
  } else {
    StartRepeat(kFirstRepeatMs);
    if (Along(p) < PosToPixel()) {
      part_ = kPageToStart;
      Scroll(SB_PAGEUP, Along(p));
    } else {
      part_ = kPageToEnd;
      Scroll(SB_PAGEDOWN, Along(p));
    }
    if (!self.Get()) return;
  }
  firstTick_ = true;
  SetCapture();
}

void KxImgScrollBar::OnMouseMove(POINT p) {
  if (static_cast<long long>(max_) - min_ < 1) return;
  mouse_ = p;
  const bool overParts = OverArrowOrThumb(p);
  const bool beforeCentre = Along(p) < PosToPixel();
  // A pointer that leaves the arrow, or reaches the thumb while paging, only pauses the repeat:
  // the timer goes on, but OnTimer finds nothing to do until the pointer comes back.
  switch (part_) {
    case kThumb:
      Scroll(SB_THUMBTRACK, Along(p));
      break;
    case kSecondArrow:
    case kSecondArrowLeft:
      part_ = secondArrow_.Contains(p) ? kSecondArrow : kSecondArrowLeft;
      break;
    case kFirstArrow:
    case kFirstArrowLeft:
      part_ = firstArrow_.Contains(p) ? kFirstArrow : kFirstArrowLeft;
      break;
    case kPageToEnd:
    case kPageToEndPaused:
      part_ = overParts || beforeCentre ? kPageToEndPaused : kPageToEnd;
      break;
    case kPageToStart:
    case kPageToStartPaused:
      part_ = overParts || !beforeCentre ? kPageToStartPaused : kPageToStart;
      break;
    default:
      break;
  }
}

void KxImgScrollBar::OnTimer() {
  // The first tick switches from kFirstRepeatMs to kRepeatMs. timerRunning_ has to be cleared on
  // the way, or StartRepeat would refuse to set the new interval.
  if (firstTick_) {
    firstTick_ = false;
    KillTimer(kRepeatTimer);
    timerRunning_ = false;
    StartRepeat(kRepeatMs);
  }
  switch (part_) {
    case kSecondArrow:
      Scroll(SB_LINEDOWN, 0);
      break;
    case kFirstArrow:
      Scroll(SB_LINEUP, 0);
      break;
    case kPageToEnd:
      Scroll(SB_PAGEDOWN, Along(mouse_));
      break;
    case kPageToStart:
      Scroll(SB_PAGEUP, Along(mouse_));
      break;
    default:
      break;
  }
}

void KxImgScrollBar::OnButtonUp() {
  StopRepeat();
  const int was = part_;
  // Cleared before the capture is released, so that the WM_CAPTURECHANGED this causes finds no
  // gesture to cancel.
  part_ = kNone;
  if (GetCapture() == this) ReleaseCapture();
  if (was == kThumb) Scroll(SB_ENDSCROLL, 0);
}

void KxImgScrollBar::StartRepeat(std::uint32_t ms) {
  if (timerRunning_) return;
  SetTimer(kRepeatTimer, ms);
  timerRunning_ = true;
}

void KxImgScrollBar::StopRepeat() {
  if (!timerRunning_) return;
  KillTimer(kRepeatTimer);
  timerRunning_ = false;
}

void KxImgScrollBar::OnAttach(KxTabScrollBar* item) {
  SetAttachedItem(item);
  track_ = item->TrackImage();
  thumbImage_ = item->ThumbImage();
  horizontal_ = item->IsHorizontal();
  buttonSize_ = static_cast<std::int16_t>(item->ButtonSize());
  part_ = kNone;
  firstTick_ = false;
  StopRepeat();
  // The range resets the position, so the item's own position is set after it, and Layout below
  // runs without applying the range again. MoveWindow is called directly for the same reason,
  // since MoveToRect would start again at min_.
  SetRange(item->Min(), item->Max(), true);
  SetLineSize(item->LineSize());
  SetPageSize(item->PageSize());
  SetPos(item->Position(), true, false);
  windowRect_ = item->Rect();
  Layout(false);
  MoveWindow(windowRect_.left, windowRect_.top, windowRect_.Width(), windowRect_.Height(), true);
}

LRESULT KxImgScrollBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const LRESULT r = DefWindowProc(msg, wParam, lParam);
      windowRect_ = GetRectInParent();
      Layout(true);
      created_ = true;
      return r;
    }
    case WM_ERASEBKGND:
      if (track_) {
        DC* dc = reinterpret_cast<DC*>(wParam);
        track_->Draw(dc, 0, 0);
      }
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { DrawThumb(dc); });
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer) OnTimer();
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp();
      return 0;
    case WM_CAPTURECHANGED:
      // Another window has taken the mouse, so the gesture ends here without an SB_ENDSCROLL
      // report.
      if (part_ != kNone && reinterpret_cast<Window*>(lParam) != this) {
        StopRepeat();
        part_ = kNone;
      }
      return 0;
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabScrollBar*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      if (KxTabScrollBar* item = AttachedItem()) item->StorePosition(pos_);
      StopRepeat();
      part_ = kNone;
      SetAttachedItem(nullptr);
      return 0;
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
