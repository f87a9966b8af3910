/*
 * Draws lines, outlines and filled shapes with the selected pen and brush. Curves become point
 * lists in EllipsePoints, so ellipses and pies share FillPolygon and DrawOutline with polygons,
 * the fill first and the outline over its edge. Thin copying lines and solid polygon fills write
 * straight into the surface when SimpleClipBox gives a rectangle; otherwise they go through
 * PenPixel or FillSpans. Both ways have to give the same pixels, so a change to one belongs in the
 * other too.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dc.h"

namespace platform {

namespace {
// `step` counts pixels along one line. A dot pen draws every second pixel, a dash pen 18 and then
// leaves 6 out; other styles draw them all.
bool PenDrawsAt(int style, int step) {
  switch (style) {
    case PS_DOT:
      return step % 2 == 0;
    case PS_DASH:
      return step % 24 < 18;
    default:
      return true;
  }
}
}  // namespace

std::optional<RECT> DC::SimpleClipBox() const {
  if (!surface_) return std::nullopt;
  const Region& clip = EffectiveClip();
  if (clip.Kind() != SIMPLEREGION) return std::nullopt;
  RECT box = clip.Box();
  // Callers write inside this box without asking Visible, so it must stay within the surface.
  box.left = std::max(box.left, 0);
  box.top = std::max(box.top, 0);
  box.right = std::min(box.right, surface_->Width());
  box.bottom = std::min(box.bottom, surface_->Height());
  return box;
}

void DC::PenPixel(int lx, int ly, int step) {
  const Pen& pen = st_.pen;
  if (pen.style == PS_NULL) return;
  Pixel color = BrushPixelForSurface(ToPixel(pen.color));
  bool on = PenDrawsAt(pen.style, step);
  if (!on) {
    // Gaps in a broken line take the background colour in opaque mode only; otherwise the pixels
    // there are left alone.
    if (st_.bkMode != OPAQUE) return;
    color = BrushPixelForSurface(ToPixel(st_.bk));
  }
  int w = std::max(1, pen.width);
  POINT d = LPtoDP({lx, ly});
  for (int oy = 0; oy < w; ++oy)
    for (int ox = 0; ox < w; ++ox) {
      // The pen is a square of w by w pixels around the point: width 3 covers offsets -1 to 1,
      // width 2 covers -1 and 0.
      int sx = d.x + origin_.x + ox - w / 2;
      int sy = d.y + origin_.y + oy - w / 2;
      if (!Visible(sx, sy)) continue;
      surface_->Set(sx, sy, Rop2(st_.rop2, color, surface_->At(sx, sy)));
    }
}

POINT DC::MoveTo(int x, int y) { return std::exchange(st_.current, POINT{x, y}); }

bool DC::LineTo(int x, int y) {
  // Bresenham; the end point itself is left out, as lines chain.
  int x0 = st_.current.x, y0 = st_.current.y;
  int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  // dy is held negative, so one error term serves both axes. From (0,0) to (4,2), dx is 4, dy -2
  // and err starts at 2; the pixels drawn are (0,0), (1,1), (2,1) and (3,2).
  int err = dx + dy;
  int step = 0;
  // A thin pen that copies its colour inside a rectangular clip sets its
  // pixels straight into the surface, the colours found once for the line:
  // a pie of a thousand slices draws a thousand outlines.
  const Pen& pen = st_.pen;
  const std::optional<RECT> simple =
      pen.style != PS_NULL && pen.width <= 1 && st_.rop2 == R2_COPYPEN ? SimpleClipBox() : std::nullopt;
  if (simple) {
    const RECT box = *simple;
    const Pixel on = BrushPixelForSurface(ToPixel(pen.color));
    const Pixel off = BrushPixelForSurface(ToPixel(st_.bk));
    const bool gaps = st_.bkMode == OPAQUE;
    const int ox = st_.viewport.x + origin_.x, oy = st_.viewport.y + origin_.y;
    while (!(x0 == x && y0 == y)) {
      // The step also advances for pixels outside the clip; otherwise the dashes would shift with
      // the part being repainted.
      const bool drawn = PenDrawsAt(pen.style, step++);
      const int px = x0 + ox, py = y0 + oy;
      if ((drawn || gaps) && px >= box.left && px < box.right && py >= box.top && py < box.bottom)
        surface_->Set(px, py, drawn ? on : off);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
    st_.current = {x, y};
    return true;
  }
  while (!(x0 == x && y0 == y)) {
    PenPixel(x0, y0, step++);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  st_.current = {x, y};
  return true;
}

void DC::DrawOutline(std::span<const POINT> pts, bool closed) {
  if (pts.empty() || st_.pen.style == PS_NULL) return;
  POINT saved = st_.current;
  MoveTo(pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].x, pts[i].y);
  // A closed outline ends where it began, so its last pixel is already drawn. An open one needs
  // its end point added, because LineTo leaves it out; step 0 draws it with a dot or dash pen as
  // well.
  if (closed)
    LineTo(pts[0].x, pts[0].y);
  else
    PenPixel(pts.back().x, pts.back().y, 0);
  st_.current = saved;
}

void DC::FillPolygon(std::span<const POINT> pts) {
  if (pts.size() < 3 || st_.brush.Kind() == BrushKind::Null) return;
  int top = pts[0].y, bottom = pts[0].y;
  for (const auto& p : pts) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // A solid brush inside a rectangular clip fills its spans straight into
  // the surface: a pie of a thousand slices fills a thousand polygons, and
  // a region for each cost more than its pixels.
  const std::optional<RECT> simple = SimpleClipBox();
  const bool direct = st_.brush.Kind() == BrushKind::Solid && simple;
  const RECT box = simple.value_or(RECT{});
  const Pixel solid = direct ? BrushPixelForSurface(ToPixel(st_.brush.Color())) : Pixel{};
  const int dx = st_.viewport.x + origin_.x, dy = st_.viewport.y + origin_.y;
  std::vector<RECT> rects;
  if (!direct) rects.reserve(static_cast<std::size_t>(bottom - top));
  // One crossing list for every scan line: a pie of a thousand thin slices
  // fills a thousand polygons of a few dozen lines each.
  std::vector<double> xs;
  for (int y = top; y < bottom; ++y) {
    // Scan lines run through pixel centres, between the whole-number heights of the corners, so no
    // crossing falls exactly on a corner and is counted twice.
    double cy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      POINT a = pts[i], b = pts[(i + 1) % pts.size()];
      // Only edges with ends on opposite sides of the scan line count. This also drops level
      // edges, which would divide by zero below.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as entry and exit, so where a polygon overlaps itself, filled and
    // empty parts alternate.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // A pixel is filled when its centre lies at or right of the left crossing and left of the
      // right one. Crossings at 2.3 and 5.5 give x1 = 2 and x2 = 5, filling pixels 2 to 4.
      // Polygons sharing an edge thus neither overlap nor leave a gap.
      int x1 = static_cast<int>(std::ceil(xs[i] - 0.5));
      int x2 = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
      if (x2 <= x1) continue;
      if (!direct) {
        rects.push_back({x1, y, x2, y + 1});
        continue;
      }
      const int sy = y + dy, left = std::max(x1 + dx, box.left), right = std::min(x2 + dx, box.right);
      if (sy >= box.top && sy < box.bottom && left < right)
        std::fill_n(surface_->RowToWrite(sy, left, right) + left, right - left, solid);
    }
  }
  if (direct) return;
  Region area = Region::FromRects(rects);
  // The rectangles are still logical; FillSpans takes device coordinates and adds only origin_
  // itself.
  area.Offset(st_.viewport.x, st_.viewport.y);
  FillSpans(area, st_.brush);
}

bool DC::Polygon(std::span<const POINT> pts) {
  FillPolygon(pts);
  DrawOutline(pts, true);
  return pts.size() >= 2;
}

bool DC::Polyline(std::span<const POINT> pts) {
  if (pts.size() < 2) return false;
  POINT saved = st_.current;
  MoveTo(pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].x, pts[i].y);
  // The current point is put back, and the last point of the line stays undrawn, unlike in an open
  // DrawOutline.
  st_.current = saved;
  return true;
}

bool DC::Rectangle(int l, int t, int r, int b) {
  if (r <= l || b <= t) return false;
  bool outlined = st_.pen.style != PS_NULL;
  // With a pen, the fill stays inside the outline. Without one, the right column and bottom row
  // are left out: (0, 0, 10, 10) fills 9 by 9 pixels, whereas the outline would reach pixel 9.
  if (outlined)
    FillRect({l + 1, t + 1, r - 1, b - 1}, st_.brush);
  else
    FillRect({l, t, r - 1, b - 1}, st_.brush);
  if (outlined) {
    POINT pts[] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
    DrawOutline(pts, true);
  }
  return true;
}

namespace {
// Points of the ellipse inscribed in (l, t, r - 1, b - 1), counter-clockwise
// on screen from angle a0 through a sweep (radians).
std::vector<POINT> EllipsePoints(int l, int t, int r, int b, double a0, double sweep) {
  double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
  double rx = (r - 1 - l) / 2.0, ry = (b - 1 - t) / 2.0;
  // The step count for a full turn is the perimeter of the bounding box, which is longer than the
  // curve, so neighbouring points lie close together. A circle in a box 100 wide has radii of 49.5
  // and gets 396 steps; tiny shapes get at least 8.
  int steps = std::max(8, static_cast<int>((rx + ry) * 4 * std::abs(sweep) / (2 * std::numbers::pi)));
  std::vector<POINT> pts;
  for (int i = 0; i <= steps; ++i) {
    double a = a0 + sweep * i / steps;
    // Screen y grows downwards, so the sine is subtracted to turn counter-clockwise.
    POINT p{static_cast<int>(std::lround(cx + rx * std::cos(a))), static_cast<int>(std::lround(cy - ry * std::sin(a)))};
    // Steps that round to the same pixel are dropped, which spares the fill and the outline empty
    // edges.
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
  }
  return pts;
}

double AngleOf(int l, int t, int r, int b, int x, int y) {
  double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
  return std::atan2(cy - y, x - cx);
}

// The counter-clockwise turn from a1 to a2, above zero and at most a full circle. From 90 degrees
// to 0 it is 270, and equal angles give a whole turn, not an empty one.
double Sweep(double a1, double a2) {
  double s = a2 - a1;
  while (s <= 0) s += 2 * std::numbers::pi;
  return s;
}
}  // namespace

bool DC::Ellipse(int l, int t, int r, int b) {
  if (r <= l || b <= t) return false;
  auto pts = EllipsePoints(l, t, r, b, 0, 2 * std::numbers::pi);
  FillPolygon(pts);
  DrawOutline(pts, true);
  return true;
}

bool DC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  if (r <= l || b <= t) return false;
  double a1 = AngleOf(l, t, r, b, x1, y1);
  auto pts = EllipsePoints(l, t, r, b, a1, Sweep(a1, AngleOf(l, t, r, b, x2, y2)));
  DrawOutline(pts, false);
  return true;
}

bool DC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  if (r <= l || b <= t) return false;
  double a1 = AngleOf(l, t, r, b, x1, y1);
  auto pts = EllipsePoints(l, t, r, b, a1, Sweep(a1, AngleOf(l, t, r, b, x2, y2)));
  // The centre comes first, so closing the outline draws both straight sides and the fill covers
  // the wedge.
  pts.insert(pts.begin(), POINT{(l + r - 1) / 2, (t + b - 1) / 2});
  FillPolygon(pts);
  DrawOutline(pts, true);
  return true;
}

bool DC::ExtFloodFill(int x, int y, COLORREF c, int type) {
  POINT d = LPtoDP({x, y});
  int sx = d.x + origin_.x, sy = d.y + origin_.y;
  if (!Visible(sx, sy)) return false;
  Pixel key = ToPixel(c & 0xFFFFFF);
  auto fillable = [&](int px, int py) {
    Pixel p = surface_->At(px, py);
    // A border fill spreads over everything but the key colour, a surface fill over the key colour
    // alone.
    return type == FLOODFILLBORDER ? p != key : p == key;
  };
  if (!fillable(sx, sy)) return false;
  int w = surface_->Width(), h = surface_->Height();
  std::vector<bool> seen(static_cast<size_t>(w) * h, false);
  std::vector<POINT> stack{{sx, sy}}, area;
  // Pixels are marked when pushed, not when popped, so none enters the stack twice.
  seen[static_cast<size_t>(sy) * w + sx] = true;
  while (!stack.empty()) {
    POINT p = stack.back();
    stack.pop_back();
    area.push_back(p);
    const POINT next[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (POINT n : next) {
      // This test must come before the index is computed: it keeps the neighbour inside the
      // surface and stops the fill at the clip.
      if (!Visible(n.x, n.y)) continue;
      size_t at = static_cast<size_t>(n.y) * w + n.x;
      if (seen[at] || !fillable(n.x, n.y)) continue;
      seen[at] = true;
      stack.push_back(n);
    }
  }
  // Painting waits until the whole area is known, because new pixels would change what `fillable`
  // answers during the search.
  BrushColors colors = Colors();
  for (POINT p : area)
    if (auto px = BrushPixel(st_.brush, p.x, p.y, colors)) surface_->Set(p.x, p.y, *px);
  return true;
}

void DC::DrawDragRect(const RECT& r, SIZE size, const RECT* last, SIZE lastSize) {
  auto frame = [](const RECT& rc, SIZE s) {
    Region outer(rc);
    return outer.Combined(Region(rc.Inflate(-s.cx, -s.cy)), RegionOp::Diff);
  };
  // Inverting the old frame and then the new one leaves their common
  // part untouched, so one XOR of the two frames does both at once.
  Region area = frame(r, size);
  if (last) area = area.Combined(frame(*last, lastSize), RegionOp::Xor);
  Brush saved = SelectBrush(Brush::Halftone());
  // Fixed colours let a second drawing of a frame cancel the first, whatever colours the caller
  // had selected; the caller's brush and colours return at the end.
  COLORREF text = SetTextColor(RGB(0, 0, 0));
  COLORREF bk = SetBkColor(RGB(255, 255, 255));
  for (const RECT& rc : area.Rects()) PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
  SetBkColor(bk);
  SetTextColor(text);
  SelectBrush(saved);
}

}  // namespace platform
