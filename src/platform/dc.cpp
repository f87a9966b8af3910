/*
 * Keeps the drawing state of a device context and does its single-pixel access and brush fills. A
 * logical point gains the viewport origin to become a device point, then origin_ to become a
 * surface point. The clip is held in device coordinates and the visible area in surface
 * coordinates; EffectiveClip joins them on first use and caches the result in effective_. Code
 * that changes the clip, the visible area or origin_ must therefore reset that cache.
 */
#include "platform/dc.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
std::shared_ptr<Bitmap> DefaultMonoBitmap() { return std::make_shared<Bitmap>(1, 1, BitmapKind::Mono); }
}  // namespace

DC::DC() : surface_(DefaultMonoBitmap()), visible_(surface_->Bounds()) {}

DC::DC(std::shared_ptr<Bitmap> surface, POINT origin, Region visible)
    : surface_(std::move(surface)), origin_(origin), visible_(std::move(visible)) {
  // FillSpans writes rows without testing bounds itself, so the visible area must not reach past
  // the bitmap.
  if (surface_) visible_ = visible_.Combined(Region(surface_->Bounds()), RegionOp::And);
}

std::shared_ptr<Bitmap> DC::SelectBitmap(std::shared_ptr<Bitmap> bmp) {
  if (!bmp) return nullptr;
  auto old = std::move(surface_);
  surface_ = std::move(bmp);
  // The new bitmap is drawn on whole and from its corner: the old visible area and origin are
  // dropped, while the clip, viewport and selected tools in st_ stay.
  visible_ = Region(surface_->Bounds());
  origin_ = {};
  effective_.reset();
  return old;
}

Pen DC::SelectPen(const Pen& pen) { return std::exchange(st_.pen, pen); }
Brush DC::SelectBrush(const Brush& brush) { return std::exchange(st_.brush, brush); }
HFONT DC::SelectFont(HFONT font) { return std::exchange(st_.font, std::move(font)); }
COLORREF DC::SetTextColor(COLORREF c) { return std::exchange(st_.text, c & 0xFFFFFF); }
COLORREF DC::SetBkColor(COLORREF c) { return std::exchange(st_.bk, c & 0xFFFFFF); }
int DC::SetBkMode(int mode) { return std::exchange(st_.bkMode, mode); }
int DC::SetTextAlign(int align) { return std::exchange(st_.align, align); }
int DC::SetROP2(int mode) { return std::exchange(st_.rop2, mode); }
int DC::SetStretchBltMode(int mode) { return std::exchange(st_.stretchMode, mode); }
int DC::SetMapMode(int mode) { return std::exchange(st_.mapMode, mode); }

POINT DC::SetViewportOrg(int x, int y) { return std::exchange(st_.viewport, POINT{x, y}); }
POINT DC::OffsetViewportOrg(int dx, int dy) {
  POINT old = st_.viewport;
  st_.viewport = {old.x + dx, old.y + dy};
  return old;
}

int DC::SelectClipRgn(const Region* rgn) {
  if (rgn)
    st_.clip = *rgn;
  else
    st_.clip.reset();
  effective_.reset();
  return EffectiveClip().Kind();
}

int DC::IntersectClipRect(const RECT& r) {
  // The rectangle is logical and the clip is not, so the viewport is added here once; moving the
  // viewport later leaves the clip where it is.
  Region area(r.Offset(st_.viewport.x, st_.viewport.y));
  if (st_.clip)
    st_.clip = st_.clip->Combined(area, RegionOp::And);
  else
    st_.clip = area;
  effective_.reset();
  return EffectiveClip().Kind();
}

int DC::ExcludeClipRect(const RECT& r) {
  Region area(r.Offset(st_.viewport.x, st_.viewport.y));
  // With no clip there is nothing to cut from, so the visible area, moved from surface to device
  // coordinates, becomes the clip first.
  if (!st_.clip) {
    Region all = visible_;
    all.Offset(-origin_.x, -origin_.y);
    st_.clip = all;
  }
  st_.clip = st_.clip->Combined(area, RegionOp::Diff);
  effective_.reset();
  return EffectiveClip().Kind();
}

const Region& DC::EffectiveClip() const {
  if (!effective_) {
    if (st_.clip) {
      Region c = *st_.clip;
      c.Offset(origin_.x, origin_.y);
      effective_ = visible_.Combined(c, RegionOp::And);
    } else {
      effective_ = visible_;
    }
  }
  return *effective_;
}

RECT DC::GetClipBox() const {
  RECT box = EffectiveClip().Box();
  return box.Offset(-origin_.x - st_.viewport.x, -origin_.y - st_.viewport.y);
}

bool DC::PtVisible(int x, int y) const {
  POINT d = LPtoDP({x, y});
  return Visible(d.x + origin_.x, d.y + origin_.y);
}

int DC::SaveDC() {
  saved_.push_back(st_);
  return static_cast<int>(saved_.size());
}

bool DC::RestoreDC(int level) {
  int n = static_cast<int>(saved_.size());
  // A negative level counts back from the newest save: with three saved, -1 gives 3 and -3 gives
  // 1. Zero is refused.
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return false;
  st_ = saved_[level - 1];
  // The restored level goes too, along with those saved after it, so the next SaveDC returns this
  // level again.
  saved_.resize(level - 1);
  effective_.reset();
  return true;
}

bool DC::Visible(int sx, int sy) const {
  if (!surface_ || sx < 0 || sy < 0 || sx >= surface_->Width() || sy >= surface_->Height()) return false;
  return EffectiveClip().Contains({sx, sy});
}

void DC::Plot(int sx, int sy, Pixel p) {
  if (Visible(sx, sy)) surface_->Set(sx, sy, p);
}

Pixel DC::BrushPixelForSurface(Pixel p) const {
  if (!surface_->IsMono()) return p;
  // The weights add up to 100, so the brightness is compared with 128 * 100. Pure green gives 255
  // * 59 = 15045 and turns white; pure red gives 7650 and turns black.
  int lum = ((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11;
  return lum >= 128 * 100 ? 0xFFFFFF : 0;
}

COLORREF DC::SetPixel(int x, int y, COLORREF c) {
  POINT d = LPtoDP({x, y});
  int sx = d.x + origin_.x, sy = d.y + origin_.y;
  if (!Visible(sx, sy)) return CLR_INVALID;
  surface_->Set(sx, sy, BrushPixelForSurface(ToPixel(c)));
  // The answer is read back from the surface, since a mono one holds black or white in place of
  // the colour asked for.
  return ToColorRef(surface_->At(sx, sy));
}

COLORREF DC::GetPixel(int x, int y) const {
  POINT d = LPtoDP({x, y});
  int sx = d.x + origin_.x, sy = d.y + origin_.y;
  if (!Visible(sx, sy)) return CLR_INVALID;
  return ToColorRef(surface_->At(sx, sy));
}

std::optional<Pixel> DC::BrushPixel(const Brush& brush, int sx, int sy, const BrushColors& colors) const {
  auto p = brush.At(sx - origin_.x, sy - origin_.y, colors);
  if (!p) return std::nullopt;
  return BrushPixelForSurface(*p);
}

void DC::FillSpans(const Region& deviceArea, const Brush& brush) {
  if (brush.Kind() == BrushKind::Null) return;
  Region area = deviceArea;
  area.Offset(origin_.x, origin_.y);
  // After this step each rectangle lies within the clip, so the loops below write without further
  // tests.
  area = area.Combined(EffectiveClip(), RegionOp::And);
  BrushColors colors = Colors();
  // Backgrounds are mostly solid: one colour, filled row by row.
  const bool solid = brush.Kind() == BrushKind::Solid;
  const Pixel solidPixel = BrushPixelForSurface(ToPixel(brush.Color()));
  const std::size_t stride = static_cast<std::size_t>(surface_->Width());
  for (const RECT& r : area.Rects()) {
    if (solid) {
      // The pointer is indexed from the surface's first pixel, not from the corner of the
      // rectangle.
      Pixel* const pixels = surface_->RectToWrite(r);
      for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(pixels + static_cast<std::size_t>(y) * stride + r.left, r.Width(), solidPixel);
      continue;
    }
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (auto p = BrushPixel(brush, x, y, colors)) surface_->Set(x, y, *p);
  }
}

void DC::FillRect(const RECT& r, const Brush& brush) {
  FillSpans(Region(r.Offset(st_.viewport.x, st_.viewport.y)), brush);
}

void DC::FillSolidRect(const RECT& r, COLORREF c) { FillRect(r, Brush::Solid(c)); }

void DC::FrameRect(const RECT& r, const Brush& brush) {
  if (r.IsEmpty()) return;
  Region outer(r);
  // The frame is a ring one pixel thick, the rectangle less itself shrunk by one on each side, so
  // the inside keeps its pixels.
  Region frame = outer.Combined(Region(r.Inflate(-1, -1)), RegionOp::Diff);
  frame.Offset(st_.viewport.x, st_.viewport.y);
  FillSpans(frame, brush);
}

void DC::InvertRect(const RECT& r) { PatBlt(r.left, r.top, r.Width(), r.Height(), DSTINVERT); }

bool DC::FillRgn(const Region& rgn, const Brush& brush) {
  Region area = rgn;
  area.Offset(st_.viewport.x, st_.viewport.y);
  FillSpans(area, brush);
  return true;
}

}  // namespace platform
