/*
 * Shows a picture through a movable view and ties the scroll bars, right-button panning, hot spots
 * and tips to one pair of scroll values. Attaching copies the item's settings and lays out the
 * view; detaching hands the scroll values back and drops the borrowed pointers. scrollX_ counts
 * from the picture's right end and scrollY_ from its top, so hit tests, tip rectangles and
 * painting must convert x in the same way. Tip rectangles are updated last in a layout, since they
 * depend on content_ and on the clamped scroll values.
 */
#include "toolkit/kxmap.h"

#include <algorithm>

#include "foundation/kxdraw.h"
#include "platform/focus.h"
#include "platform/paint.h"
#include "toolkit/kxtabmap.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtooltip.h"

using namespace platform;
using toolkit::kMapDown;
using toolkit::kMapPressed;
using toolkit::kMapReleased;

bool KxMap::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  return Window::Create("", "KxMap", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// The cast holds because OnAttach stores only a KxTabMap here. The result is null once the item is
// gone, so callers must test it.
KxTabMap* KxMap::Item() const { return static_cast<KxTabMap*>(item_.Get()); }

int KxMap::HitTest(int x, int y) const {
  const RECT client = GetClientRect();
  // Turns the client point into a picture point. With content_.right 800, a client 400 wide and
  // scrollX_ 100, client x 10 becomes 10 + 800 - 400 - 100 = 310. Where hot spots overlap, the one
  // with the lowest index wins.
  const POINT p{x + content_.right - client.right - scrollX_, y + content_.top + scrollY_};
  for (std::size_t i = 0; i < hotSpots_.size(); ++i)
    if (hotSpots_[i].Contains(p)) return static_cast<int>(i);
  return -1;
}

void KxMap::UpdateToolRects() {
  if (!tip_ || !tip_->IsAlive()) return;
  const RECT client = GetClientRect();
  // The reverse of the shift in HitTest: with the same numbers dx is 300, so a hot spot edge at
  // picture x 310 lands at client x 10. Tool ids are the hot spot index plus 1, as given in
  // OnAttach.
  const int dx = content_.right - client.right - scrollX_, dy = content_.top + scrollY_;
  for (std::size_t i = 0; i < hotSpots_.size(); ++i) {
    const RECT& h = hotSpots_[i];
    const RECT r{h.left - dx, h.top - dy, h.right - dx, h.bottom - dy};
    tip_->SetToolRect(&r, this, static_cast<int>(i) + 1);
  }
}

void KxMap::UpdateScrollBars() {
  const RECT client = GetClientRect();
  const int w = image_ ? image_->GetWidth() : 0, h = image_ ? image_->GetHeight() : 0;
  // While this is false OnScroll returns at once, so a message sent by a bar during these calls
  // cannot change the scroll values being set.
  scrollHandling_ = false;
  // The extra 1 matches PlaceContent, which makes content_ one pixel less than the image. An image
  // 801 wide in a client of 400 gives a content width of 800 and a maxX_ of 400.
  maxY_ = h > client.Height() + 1 ? h - client.Height() - 1 : 0;
  if (maxY_ == 0) scrollY_ = 0;
  scrollY_ = std::min(scrollY_, maxY_);
  maxX_ = w > client.Width() + 1 ? w - client.Width() - 1 : 0;
  // scrollX_ at maxX_ shows the left end of the picture and 0 shows the right end.
  if (language_ == foundation::Language::English)
    scrollX_ = std::max(0, maxX_);
  else
    scrollX_ = std::min(scrollX_, maxX_);
  if (vBar_) {
    vBar_->SetRange(0, maxY_, false);
    vBar_->SetPos(scrollY_, true, false);
  }
  if (hBar_) {
    hBar_->SetRange(0, maxX_, false);
    // The bar counts from the left and scrollX_ from the right, hence the subtraction: with maxX_
    // 400, a scrollX_ of 400 puts the thumb at 0.
    hBar_->SetPos(maxX_ - scrollX_, true, false);
  }
  scrollHandling_ = true;
}

void KxMap::MoveBars() {
  scrollHandling_ = false;
  if (vBar_) vBar_->SetPos(scrollY_, true, false);
  if (hBar_) hBar_->SetPos(maxX_ - scrollX_, true, false);
  scrollHandling_ = true;
}

void KxMap::Changed() {
  if (frameStyle_) rebuild_ = 2;
  UpdateToolRects();
  Invalidate(false);
}

void KxMap::OnScroll(int code, LPARAM sender) {
  if (!scrollHandling_ || code == 8) return;
  const bool horizontal = sender == reinterpret_cast<LPARAM>(hBar_);
  const bool vertical = sender == reinterpret_cast<LPARAM>(vBar_);
  if (!horizontal && !vertical) return;
  // A reference, so the steps below change scrollX_ or scrollY_ itself; the value before is kept
  // to tell whether anything moved.
  int& s = horizontal ? scrollX_ : scrollY_;
  const int max = horizontal ? maxX_ : maxY_;
  const int before = s;
  KxTabScrollBar* bar = horizontal ? hBar_ : vBar_;
  // Horizontal positions count from the right end, so the codes that move
  // towards the start of the bar add to scroll x. The vertical page codes
  // move 5 pixels as the horizontal ones do.
  const int sign = horizontal ? 1 : -1;
  switch (code) {
    case 0:
      s += sign;
      break;
    case 1:
      s -= sign;
      break;
    case 2:
      s += 5 * sign;
      break;
    case 3:
      s -= 5 * sign;
      break;
    case 6:
      s = horizontal ? max : 0;
      break;
    case 7:
      s = horizontal ? 0 : max;
      break;
    default:
      // The bar has already moved here, so its position is read back. For the horizontal bar it is
      // mirrored: position 100 of 400 gives scrollX_ 300.
      s = horizontal ? max - bar->GetPos() : bar->GetPos();
      break;
  }
  s = std::clamp(s, 0, std::max(0, max));
  if (s == before) return;
  // Only the step, page and end codes need the bars moved; for the others the value came from the
  // bar itself.
  if (code < 4 || code == 6 || code == 7) MoveBars();
  Changed();
}

void KxMap::PlaceContent() {
  const RECT client = GetClientRect();
  const int iw = image_ ? image_->GetWidth() : 0, ih = image_ ? image_->GetHeight() : 0;
  content_ = {0, 0, std::max(iw - 1, client.Width()), std::max(ih - 1, client.Height())};
}

void KxMap::Compose() {
  const RECT client = GetClientRect();
  // image_ must not be null here; Paint returns before calling this when there is none.
  if (rebuild_ == 2 || !picture_) {
    const int iw = image_->GetWidth(), ih = image_->GetHeight();
    PlaceContent();
    picture_ = Bitmap::Create(std::max(1, content_.Width()), std::max(1, content_.Height()));
    if (!picture_) return;
    DC memory;
    memory.SelectBitmap(picture_);
    int x = content_.left, y = content_.top;
    // Centres a picture narrower than the window, rounding up: 400 against 301 gives (99 + 1) / 2
    // = 50. The background is filled only when the picture is offset, since otherwise it covers
    // the whole bitmap.
    if (iw < client.Width()) x += (client.Width() - iw + 1) / 2;
    if (ih < client.Height()) y += (client.Height() - ih + 1) / 2;
    if (x != content_.left || y != content_.top) memory.FillSolidRect(content_, background_);
    image_->Draw(&memory, x, y, 0, 0, 0, 0, SRCCOPY);
    rebuild_ = 0;
  }
}

void KxMap::Paint(DC* dc) {
  const RECT client = GetClientRect();
  if (!image_) {
    dc->FillSolidRect(client, background_);
    rebuild_ = 2;
    return;
  }
  Compose();
  if (picture_) {
    DC memory;
    memory.SelectBitmap(picture_);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, content_.right - client.Width() - scrollX_,
               content_.top + scrollY_, SRCCOPY);
  }
  const RECT frame{client.left, client.top, client.right, client.bottom - 1};
  if (frameStyle_ == 1) {
    KxDrawFrame(dc, frame, foundation::kBlack, foundation::kBlack);
  } else if (frameStyle_ == 2) {
    KxDrawFrame(dc, frame, foundation::kDarkGrey, foundation::kWhite);
    const RECT inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    KxDrawFrame(dc, inner, foundation::kBlack, foundation::kLightGrey);
  }
  // Compose sets this to 0, and putting it back to 2 makes the next paint compose the bitmap
  // again.
  rebuild_ = 2;
}

void KxMap::Notify(int event) {
  if (KxTabMap* item = Item()) item->NotifyListeners(event);
}

void KxMap::OnAttach(KxTabMap* item) {
  item_ = WeakRef<KxTabItem>(item);
  hBar_ = item->HorizontalBar();
  vBar_ = item->VerticalBar();
  image_ = item->Image();
  language_ = item->Language();
  background_ = item->Background();
  hotSpotCursor_ = item->HotSpotCursor();
  panCursor_ = item->PanCursor();
  scrollX_ = item->ScrollX();
  scrollY_ = item->ScrollY();
  frameStyle_ = item->FrameStyle();
  hotSpots_ = item->HotSpots();
  tip_ = item->ToolTipWindow();
  if (tip_) {
    if (!tip_->IsAlive()) tip_->Create(this);
    // Tips are matched to hot spots by index, so the item needs a tip text for every hot spot. The
    // rectangles given here are in picture coordinates; UpdateToolRects below moves them to client
    // coordinates.
    for (std::size_t i = 0; i < hotSpots_.size(); ++i)
      tip_->AddTool(this, item->HotSpotTips()[i].c_str(), &hotSpots_[i], static_cast<int>(i) + 1);
  }
  rebuild_ = 2;
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  // Hit tests and tips need the picture's place before the first paint.
  PlaceContent();
  UpdateScrollBars();
  UpdateToolRects();
}

void KxMap::OnDetach() {
  // The scroll values go back to the item while item_ still refers to it, so that the next attach
  // can read them.
  if (KxTabMap* item = Item()) item->StoreScroll(scrollX_, scrollY_);
  if (tip_) {
    // The tools must be removed before hotSpots_ is cleared, because its size tells which ids were
    // added.
    for (std::size_t i = 0; i < hotSpots_.size(); ++i) tip_->DelTool(this, static_cast<int>(i) + 1);
    if (tip_->IsAlive()) tip_->DestroyWindow();
  }
  if (captured_ || panning_) ReleaseCapture();
  captured_ = panning_ = false;
  hBar_ = vBar_ = nullptr;
  image_ = nullptr;
  tip_ = nullptr;
  frameStyle_ = 0;
  hotSpots_.clear();
  picture_.reset();
  item_ = {};
}

bool KxMap::PreTranslateMessage(MSG& msg) {
  if (tip_ && tip_->IsAlive() && msg.hwnd == this &&
      ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
       (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)))
    tip_->RelayEvent(msg);
  return Window::PreTranslateMessage(msg);
}

LRESULT KxMap::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabMap*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      OnDetach();
      return 0;
    case WM_SCROLL_NOTIFY:
      OnScroll(static_cast<int>(wParam), lParam);
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase as done: Paint covers the client area itself, and erasing first would
      // flicker.
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_SIZE:
      rebuild_ = 2;
      PlaceContent();
      UpdateScrollBars();
      UpdateToolRects();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      DefWindowProc(msg, wParam, lParam);
      Invalidate(false);
      return 0;
    case WM_GETDLGCODE:
      return DefWindowProc(msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_LBUTTONDOWN: {
      SetFocus();
      // If the focus could not be taken, the parent is asked to move on to its next control. The
      // message is posted, so it is handled after this press.
      if (GetFocus() != this)
        if (Window* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, 0, 0);
      if (HitTest(p.x, p.y) >= 0) {
        Notify(kMapPressed);
        Notify(kMapDown);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      if (HitTest(p.x, p.y) >= 0) Notify(kMapReleased);
      return 0;
    case WM_RBUTTONDOWN:
      DefWindowProc(msg, wParam, lParam);
      // Panning starts only when there is something to scroll. The capture keeps the moves coming
      // when the mouse leaves the window.
      if (maxX_ > 0 || maxY_ != 0) {
        panning_ = true;
        last_ = p;
        cursor_.Hold(panCursor_);
        SetCapture();
        captured_ = true;
      }
      return 0;
    case WM_RBUTTONUP:
      if (panning_) {
        panning_ = false;
        if (HitTest(p.x, p.y) >= 0)
          cursor_.Hold(hotSpotCursor_);
        else
          cursor_.Clear();
        ReleaseCapture();
        captured_ = false;
      }
      return 0;
    case WM_MOUSEMOVE:
      if (panning_) {
        // The signs differ because x counts from the right and y from the top. Dragging 10 pixels
        // right takes scrollX_ from 100 to 110, the view starts 10 pixels further left, and the
        // picture follows the mouse.
        const int x = std::clamp(scrollX_ + (p.x - last_.x), 0, std::max(0, maxX_));
        const int y = std::clamp(scrollY_ - (p.y - last_.y), 0, std::max(0, maxY_));
        if (x != scrollX_ || y != scrollY_) {
          scrollX_ = x;
          scrollY_ = y;
          MoveBars();
          UpdateToolRects();
          Invalidate(false);
        }
        // Stored even when the scroll value was clamped, so that turning back at an edge moves the
        // picture at once.
        last_ = p;
      } else {
        cursor_.Over(HitTest(p.x, p.y) >= 0, hotSpotCursor_);
      }
      return 0;
    case WM_SETCURSOR:
      if (cursor_.Show()) return 1;
      return DefWindowProc(msg, wParam, lParam);
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
