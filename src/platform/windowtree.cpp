// Geometry, visibility and place in the tree of a window.
#include <algorithm>

#include "platform/desktop.h"
#include "platform/focus.h"
#include "platform/sysmetrics.h"
#include "platform/window.h"

namespace platform {

// The dialog frame takes precedence over the one-pixel border, and a caption adds to the top only.
// A plain border gives 1 on each side.
RECT Window::NcInsets() const {
  int frame = (style_ & WS_DLGFRAME) ? GetSystemMetrics(SM_CXDLGFRAME) : (style_ & WS_BORDER) ? 1 : 0;
  // The whole mask is compared, because a window with only some of the caption's bits has no
  // caption.
  int caption = (style_ & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
  return {frame, frame + caption, frame, frame};
}

RECT Window::GetClientRect() const {
  RECT in = NcInsets();
  // Held at zero for windows smaller than their frame: width 1 with a border of 1 would give -1.
  int w = std::max(0, rect_.Width() - in.left - in.right);
  int h = std::max(0, rect_.Height() - in.top - in.bottom);
  return {0, 0, w, h};
}

// Climbs together with ClientToScreen, each calling the other one level up, until a top-level
// window, whose rect_ is already in screen coordinates.
RECT Window::GetWindowRect() const {
  if (!parent_) return rect_;
  POINT p{rect_.left, rect_.top};
  parent_->ClientToScreen(p);
  return RectXYWH(p.x, p.y, rect_.Width(), rect_.Height());
}

void Window::ClientToScreen(POINT& p) const {
  RECT w = GetWindowRect();
  RECT in = NcInsets();
  p.x += w.left + in.left;
  p.y += w.top + in.top;
}

void Window::ScreenToClient(POINT& p) const {
  RECT w = GetWindowRect();
  RECT in = NcInsets();
  p.x -= w.left + in.left;
  p.y -= w.top + in.top;
}

void Window::ClientToScreen(RECT& r) const {
  POINT a{r.left, r.top};
  ClientToScreen(a);
  // Only the corner is converted and the rectangle shifted by the difference, so its size stays:
  // left 5 mapped to 105 shifts it by 100.
  r = r.Offset(a.x - r.left, a.y - r.top);
}

void Window::ScreenToClient(RECT& r) const {
  POINT a{r.left, r.top};
  ScreenToClient(a);
  r = r.Offset(a.x - r.left, a.y - r.top);
}

bool Window::IsWindowVisible() const {
  for (const Window* w = this; w; w = w->parent_)
    if (!w->live_ || !(w->style_ & WS_VISIBLE)) return false;
  return true;
}

Window* Window::SetParent(Window* parent) {
  // Refusing itself and its own descendants keeps the tree free of loops, which the walks up
  // parent_ rely on to end.
  if (!live_ || parent == this || (parent && (IsChild(parent) || !parent->IsAlive()))) return nullptr;
  Desktop& d = Desktop::Get();
  Window* old = parent_;
  if (style_ & WS_VISIBLE) InvalidateParentArea();
  if (old)
    std::erase(old->children_, this);
  else
    std::erase(d.topLevels, this);
  parent_ = parent;
  if (parent_) {
    // Goes to the top of the z-order, unlike a child made by Create. rect_ is unchanged and now
    // counts from the new parent's client area.
    parent_->children_.insert(parent_->children_.begin(), this);
    // As a child it draws on its new top-level window's surface.
    surface_.reset();
  } else {
    d.topLevels.insert(d.topLevels.begin(), this);
    ResizeSurface();
  }
  if (style_ & WS_VISIBLE) Invalidate(true);
  // Answers itself when there was no parent, so null means only failure.
  return old ? old : this;
}

bool Window::ShowWindow(int cmd) {
  if (!live_) return false;
  bool wasVisible = style_ & WS_VISIBLE;
  bool show = cmd != SW_HIDE;
  if (show == wasVisible) return wasVisible;
  // Sent before the style changes, so the handler still sees the old state; it may also destroy
  // the window, hence the next test.
  SendMessage(WM_SHOWWINDOW, show ? 1 : 0, 0);
  if (!live_) return wasVisible;
  Desktop& d = Desktop::Get();
  if (show) {
    // Must be set before Invalidate, as AddUpdate ignores a window without it.
    style_ |= WS_VISIBLE;
    Invalidate(true);
    if (!parent_ && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE) SetActiveWindow(this);
  } else {
    InvalidateParentArea();
    style_ &= ~WS_VISIBLE;
    // A hidden window's pixels are never shown: it paints whole when shown
    // again. A layered window keeps the picture it was given.
    if (!parent_ && !(exStyle_ & WS_EX_LAYERED)) surface_.reset();
    // The focus moves up to the parent, or to nothing for a top-level window.
    if (d.focus && (d.focus == this || IsChild(d.focus))) platform::SetFocus(parent_);
    if (d.capture && (d.capture == this || IsChild(d.capture))) ReleaseCapture();
    if (d.active == this) d.active = nullptr;
  }
  return wasVisible;
}

bool Window::MoveWindow(int x, int y, int w, int h, bool repaint) {
  return SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

bool Window::SetWindowPos(Window* insertAfter, int x, int y, int cx, int cy, unsigned flags) {
  if (!live_) return false;
  Desktop& d = Desktop::Get();
  RECT next = rect_;
  if (!(flags & SWP_NOMOVE)) next = next.Offset(x - rect_.left, y - rect_.top);
  if (!(flags & SWP_NOSIZE)) {
    next.right = next.left + std::max(0, cx);
    next.bottom = next.top + std::max(0, cy);
  }
  bool moved = next.left != rect_.left || next.top != rect_.top;
  bool sized = next.Width() != rect_.Width() || next.Height() != rect_.Height();
  bool redraw = !(flags & SWP_NOREDRAW) && (style_ & WS_VISIBLE);
  // The old place is invalidated while rect_ still holds it; the new place follows further down.
  if ((moved || sized) && redraw) InvalidateParentArea();
  rect_ = next;
  if (!(flags & SWP_NOZORDER)) {
    auto& list = parent_ ? parent_->children_ : d.topLevels;
    std::erase(list, this);
    if (insertAfter == HWND_TOPMOST) exStyle_ |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) exStyle_ &= ~WS_EX_TOPMOST;
    // The front serves for HWND_TOP and both topmost markers.
    auto at = list.begin();
    if (insertAfter == HWND_BOTTOM) {
      at = list.end();
    } else if (insertAfter && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
      at = std::find(list.begin(), list.end(), insertAfter);
      // The window goes directly beneath insertAfter; if that is not in the list, it goes to the
      // end.
      if (at != list.end()) ++at;
    }
    // An ordinary top-level window may not rise above topmost ones: with topmost A and B before C,
    // position 0 becomes 2.
    if (!parent_ && !(exStyle_ & WS_EX_TOPMOST))
      at = std::max(at,
                    std::find_if(list.begin(), list.end(), [](Window* w) { return !(w->exStyle_ & WS_EX_TOPMOST); }));
    list.insert(at, this);
    if (redraw) Invalidate(true);
  }
  if (sized && !parent_) ResizeSurface();
  if ((moved || sized) && redraw) Invalidate(true);
  if (flags & SWP_SHOWWINDOW) ShowWindow(SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  if (moved) SendMessage(WM_MOVE, 0, MAKELPARAM(rect_.left + NcInsets().left, rect_.top + NcInsets().top));
  if (sized) {
    // Read only now, so that a resize made by the WM_MOVE handler is reflected in the size sent.
    RECT c = GetClientRect();
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.Width(), c.Height()));
  }
  return true;
}

bool Window::SetWindowRgn(std::optional<Region> rgn, bool redraw) {
  if (!live_) return false;
  // Invalidated with the old shape here and the new one below, so parts uncovered by the change
  // are repainted too.
  if (redraw && (style_ & WS_VISIBLE)) InvalidateParentArea();
  region_ = std::move(rgn);
  if (redraw && (style_ & WS_VISIBLE)) Invalidate(true);
  return true;
}

}  // namespace platform
