// Surfaces, visible areas, invalidation and painting of windows.
#include <algorithm>

#include "platform/paint.h"
#include "platform/sysmetrics.h"
#include "platform/window.h"

namespace platform {

// The whole tree draws on the top-level window's bitmap, made here on first need. The result is
// null while that window is hidden and not layered, so callers must test it. A side of zero still
// gets one pixel.
std::shared_ptr<Bitmap> Window::Surface() const {
  const Window* w = this;
  while (w->parent_) w = w->parent_;
  if (!w->surface_ && w->live_ && ((w->style_ & WS_VISIBLE) || (w->exStyle_ & WS_EX_LAYERED))) {
    w->surface_ = Bitmap::Create(std::max(1, w->rect_.Width()), std::max(1, w->rect_.Height()));
    if (w->surface_) w->surface_->KeepWrittenParts();
  }
  return w->surface_;
}

std::shared_ptr<Bitmap> Window::SurfaceIfAny() const {
  const Window* w = this;
  while (w->parent_) w = w->parent_;
  return w->surface_;
}

// Adds up offsets along the parents: a child at 10, 20 whose parent's client area starts at 1, 1
// on the surface lies at 11, 21.
POINT Window::OriginOnSurface() const {
  if (!parent_) return {0, 0};
  POINT p = parent_->ClientOriginOnSurface();
  return {p.x + rect_.left, p.y + rect_.top};
}

POINT Window::ClientOriginOnSurface() const {
  POINT p = OriginOnSurface();
  RECT in = NcInsets();
  return {p.x + in.left, p.y + in.top};
}

Region Window::AreaAt(POINT corner) const {
  Region area(RectXYWH(corner.x, corner.y, rect_.Width(), rect_.Height()));
  if (region_) {
    // The region is stored relative to the window, so a copy is shifted and the original stays
    // usable for other corners.
    Region shape = *region_;
    shape.Offset(corner.x, corner.y);
    area = area.Combined(shape, RegionOp::And);
  }
  return area;
}

namespace {
Region WindowArea(const Window* w) { return w->AreaAt(w->OriginOnSurface()); }

Region ClientArea(const Window* w) {
  POINT c = w->ClientOriginOnSurface();
  RECT client = w->GetClientRect();
  return WindowArea(w).Combined(Region(client.Offset(c.x, c.y)), RegionOp::And);
}
}  // namespace

// Starts with the window's own area, takes out visible children if it clips them, then climbs:
// each ancestor's client area cuts the result, and so do the siblings above when the window at
// that level clips siblings.
Region Window::VisibleRegionOnSurface(bool clientOnly) const {
  if (!IsWindowVisible()) return {};
  Region vis = clientOnly ? ClientArea(this) : WindowArea(this);
  if (clientOnly && (style_ & WS_CLIPCHILDREN))
    for (const Window* c : children_)
      if (c->style_ & WS_VISIBLE) vis = vis.Combined(WindowArea(c), RegionOp::Diff);
  for (const Window* w = this; w->parent_; w = w->parent_) {
    const Window* p = w->parent_;
    vis = vis.Combined(ClientArea(p), RegionOp::And);
    if (w->style_ & WS_CLIPSIBLINGS) {
      for (const Window* s : p->children_) {
        // The list runs from the top of the z-order down, so siblings after w lie beneath it and
        // cannot cover it.
        if (s == w) break;
        if (s->style_ & WS_VISIBLE) vis = vis.Combined(WindowArea(s), RegionOp::Diff);
      }
    }
  }
  return vis;
}

void Window::ResizeSurface() {
  if (parent_) return;
  int w = std::max(1, rect_.Width()), h = std::max(1, rect_.Height());
  if (surface_ && surface_->Width() == w && surface_->Height() == h) return;
  // The next drawing or composition makes one of the new size.
  surface_.reset();
}

// Takes an area in this window's client coordinates, cuts it to the client area and adds it to
// what already waits. Hidden windows collect nothing, which is why showing one invalidates it
// whole.
void Window::AddUpdate(const Region& clientArea, bool erase, bool allChildren) {
  if (!live_ || !(style_ & WS_VISIBLE)) return;
  Region area = clientArea.Combined(Region(GetClientRect()), RegionOp::And);
  if (area.IsEmpty()) return;
  update_ = update_.Combined(area, RegionOp::Or);
  // Once asked for, an erase stays pending even if later calls do not want one.
  eraseNeeded_ = eraseNeeded_ || erase;
  // A parent that clips its children does not draw over them, so they keep their pixels unless the
  // caller wants them all repainted.
  if (!allChildren && (style_ & WS_CLIPCHILDREN)) return;
  for (Window* c : children_) {
    RECT in = c->NcInsets();
    Region childArea = area;
    // Moves the area into the child's client coordinates: x 30, for a child at left 10 with a
    // border of 1, becomes 19.
    childArea.Offset(-c->rect_.left - in.left, -c->rect_.top - in.top);
    c->AddUpdate(childArea, erase, allChildren);
  }
}

// Works from the current rectangle and region, so callers that move or reshape the window call it
// before the change. All children are included, as siblings beneath may be uncovered. A top-level
// window has no parent to repaint.
void Window::InvalidateParentArea() {
  if (parent_) parent_->AddUpdate(AreaAt({rect_.left, rect_.top}), true, true);
}

void Window::InvalidateRect(const RECT* rect, bool erase) {
  Region area(rect ? *rect : GetClientRect());
  AddUpdate(area, erase, false);
}

void Window::InvalidateRgn(const Region* rgn, bool erase) {
  if (rgn)
    AddUpdate(*rgn, erase, false);
  else
    InvalidateRect(nullptr, erase);
}

void Window::ValidateRect(const RECT* rect) {
  if (rect)
    update_ = update_.Combined(Region(*rect), RegionOp::Diff);
  else
    update_.SetEmpty();
  if (update_.IsEmpty()) eraseNeeded_ = false;
}

// Gives the bounding box, which can be larger than the region itself. The result tells whether
// anything waits, even when rect is null.
bool Window::GetUpdateRect(RECT* rect) const {
  if (rect) *rect = update_.Box();
  return !update_.IsEmpty();
}

void Window::UpdateWindow() {
  if (!NeedsPaint()) return;
  // A parent that does not clip its children paints over them: one still
  // waiting to paint goes first (outermost first), or it would cover what
  // this window is about to draw, and this window would not be asked again.
  std::vector<WindowRef> covering;
  // Gathered from the inside out, hence the reverse loop below.
  for (Window* p = parent_; p; p = p->parent_)
    if (p->NeedsPaint() && !(p->style_ & WS_CLIPCHILDREN)) covering.emplace_back(p);
  // The parents' paint handlers may destroy this window or delete the object, so the reference is
  // asked before any member is read again.
  const WindowRef self(this);
  for (auto it = covering.rbegin(); it != covering.rend(); ++it)
    if (Window* p = it->Get()) DeliverPaint(p);
  if (self.Get() && NeedsPaint()) DeliverPaint(this);
}

bool Window::RedrawWindow(const RECT* rect, const Region* rgn, unsigned flags) {
  if (!live_) return false;
  // A region wins over a rectangle; with neither, the whole client area is meant.
  Region area = rgn ? *rgn : Region(rect ? *rect : GetClientRect());
  if (flags & RDW_INVALIDATE) AddUpdate(area, flags & RDW_ERASE, flags & RDW_ALLCHILDREN);
  if (flags & RDW_VALIDATE) update_ = update_.Combined(area, RegionOp::Diff);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    UpdateWindow();
    if (!(flags & RDW_NOCHILDREN)) {
      std::vector<Window*> kids = children_;
      // The children only paint what already waits for them: the invalidate and validate flags are
      // removed, as the area was dealt with above.
      for (Window* c : kids)
        if (IsWindow(c)) c->RedrawWindow(nullptr, nullptr, flags & ~(RDW_INVALIDATE | RDW_VALIDATE));
    }
  }
  return true;
}

std::unique_ptr<DC> Window::GetDC() {
  auto surface = Surface();
  // Without a surface the caller still gets a usable DC, on a one-pixel bitmap with an empty
  // visible region, and need not test for null.
  if (!surface) return std::make_unique<DC>(std::make_shared<Bitmap>(1, 1, BitmapKind::Color), POINT{}, Region{});
  return std::make_unique<DC>(surface, ClientOriginOnSurface(), VisibleRegionOnSurface(true));
}

std::unique_ptr<DC> Window::GetWindowDC() {
  auto surface = Surface();
  if (!surface) return std::make_unique<DC>(std::make_shared<Bitmap>(1, 1, BitmapKind::Color), POINT{}, Region{});
  return std::make_unique<DC>(surface, OriginOnSurface(), VisibleRegionOnSurface(false));
}

void Window::DrawNonClient() {
  RECT in = NcInsets();
  if (in.left == 0 && in.top == 0) return;
  auto dc = GetWindowDC();
  RECT all = RectXYWH(0, 0, rect_.Width(), rect_.Height());
  // Only the ring around the client area is filled, so the client pixels survive.
  Region frame = Region(all).Combined(Region(GetClientRect().Offset(in.left, in.top)), RegionOp::Diff);
  dc->FillRgn(frame, GetSysColorBrush(COLOR_3DFACE));
  // With a null brush, Rectangle draws just the outline and does not fill over the client area.
  dc->SelectBrush(Brush::Null());
  dc->SelectPen({PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME)});
  dc->Rectangle(0, 0, all.right, all.bottom);
  if ((style_ & WS_CAPTION) == WS_CAPTION) {
    int f = in.left;
    dc->FillSolidRect({f, f, all.right - f, in.top}, GetSysColor(COLOR_ACTIVECAPTION));
  }
}

DC* Window::BeginPaint(PAINTSTRUCT& ps) {
  paintedSinceUpdate_ = true;
  DrawNonClient();
  // Taken and cleared before WM_ERASEBKGND is sent, so anything invalidated by that handler or by
  // the painting itself waits for the next paint instead of being lost.
  Region area = update_;
  bool erase = eraseNeeded_;
  update_.SetEmpty();
  eraseNeeded_ = false;
  paintDc_ = GetDC();
  paintDc_->SelectClipRgn(&area);
  ps.hdc = paintDc_.get();
  ps.rcPaint = area.Box();
  ps.fErase = true;
  if (erase) ps.fErase = SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(paintDc_.get()), 0) == 0;
  return ps.hdc;
}

void Window::EndPaint(PAINTSTRUCT& ps) {
  // A nested BeginPaint replaces paintDc_; ending the outer paint must not free a DC it does not
  // hold.
  if (ps.hdc == paintDc_.get()) paintDc_.reset();
  ps.hdc = nullptr;
}

// The DC passed to draw lives only until EndPaint, so draw must not keep it.
void PaintWith(Window& w, const std::function<void(DC*)>& draw) {
  PAINTSTRUCT ps;
  DC* dc = w.BeginPaint(ps);
  draw(dc);
  w.EndPaint(ps);
}

void DeliverPaint(Window* w) {
  if (!w->NeedsPaint()) return;
  // BeginPaint raises this flag. It lets the check below tell a handler that ignored the message
  // from one that painted and was invalidated again, whose new area must be kept.
  w->paintedSinceUpdate_ = false;
  w->SendMessage(WM_PAINT, 0, 0);
  // A handler that never began painting would be asked again forever.
  if (IsWindow(w) && !w->paintedSinceUpdate_) w->ValidateRect(nullptr);
}

}  // namespace platform
