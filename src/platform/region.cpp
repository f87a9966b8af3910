/*
 * Builds, combines and queries pixel sets held as bands sorted from top to bottom, each with spans
 * sorted from left to right. Edges are half-open: x1 and y1 belong to the set, x2 and y2 do not.
 * FromRects and Combine cut the plane at the edges of their input, decide each strip once, then
 * join touching spans and equal neighbouring bands. No empty band is stored, so a set of pixels
 * has one form only, and the emptiness test, Kind and the comparison of two regions rely on that.
 */
#include "platform/region.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

using Spans = std::vector<Region::Span>;

// With both inputs false every operation gives false, so nothing outside the operands' own edges
// can enter a result.
bool Inside(RegionOp op, bool a, bool b) {
  switch (op) {
    case RegionOp::Or:
      return a || b;
    case RegionOp::And:
      return a && b;
    case RegionOp::Diff:
      return a && !b;
    case RegionOp::Xor:
      return a != b;
    case RegionOp::Copy:
      return a;
  }
  return false;
}

// Combines two sorted span lists by walking their edges together.
Spans CombineSpans(const Spans& a, const Spans& b, RegionOp op) {
  std::vector<int> xs;
  for (const auto& s : a) {
    xs.push_back(s.x1);
    xs.push_back(s.x2);
  }
  for (const auto& s : b) {
    xs.push_back(s.x1);
    xs.push_back(s.x2);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  auto covers = [](const Spans& s, int x) {
    // Finds the first span ending beyond x. With spans 0-5 and 8-10, x = 5 finds 8-10, which
    // starts later, so 5 is not covered.
    auto it = std::upper_bound(s.begin(), s.end(), x, [](int v, const Region::Span& sp) { return v < sp.x2; });
    return it != s.end() && it->x1 <= x;
  };
  Spans out;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    int x = xs[i];
    // No edge lies between two neighbouring xs, so the left one answers for the whole stretch.
    // Diff of 0-10 and 3-5 tests 0, 3 and 5 and keeps 0-3 and 5-10.
    if (!Inside(op, covers(a, x), covers(b, x))) continue;
    if (!out.empty() && out.back().x2 == x)
      out.back().x2 = xs[i + 1];
    else
      out.push_back({x, xs[i + 1]});
  }
  return out;
}

// Null when y falls in a gap or outside the bands; the pointer holds only while the bands are
// unchanged.
const Spans* SpansAt(const std::vector<Region::Band>& bands, int y) {
  auto it = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Region::Band& b) { return v < b.y2; });
  if (it != bands.end() && it->y1 <= y) return &it->spans;
  return nullptr;
}

}  // namespace

Region::Region(const RECT& r) {
  if (!r.IsEmpty()) bands_.push_back({r.top, r.bottom, {{r.left, r.right}}});
}

Region Region::FromRects(const std::vector<RECT>& rects) {
  // One sweep down the rectangles' edges: each band between two edges
  // holds the merged spans of the rectangles that cover it. Polygon fills
  // and bitmap shapes give thousands of rows, so rows are never combined
  // one by one.
  std::vector<RECT> byTop;
  std::vector<int> ys;
  for (const RECT& r : rects) {
    if (r.IsEmpty()) continue;
    byTop.push_back(r);
    ys.push_back(r.top);
    ys.push_back(r.bottom);
  }
  std::sort(byTop.begin(), byTop.end(), [](const RECT& p, const RECT& q) { return p.top < q.top; });
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  Region result;
  std::vector<RECT> active;
  size_t next = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y = ys[i];
    // Bottoms are exclusive, so a rectangle ending at y leaves before those starting there join.
    std::erase_if(active, [y](const RECT& r) { return r.bottom <= y; });
    while (next < byTop.size() && byTop[next].top == y) active.push_back(byTop[next++]);
    if (active.empty()) continue;
    // The merge below looks only at the last span, so it needs the left edges in ascending order.
    std::sort(active.begin(), active.end(), [](const RECT& p, const RECT& q) { return p.left < q.left; });
    Spans spans;
    for (const RECT& r : active) {
      if (!spans.empty() && r.left <= spans.back().x2)
        spans.back().x2 = std::max(spans.back().x2, r.right);
      else
        spans.push_back({r.left, r.right});
    }
    auto& bands = result.bands_;
    // The y2 test keeps equal bands apart when a gap lies between them.
    if (!bands.empty() && bands.back().y2 == y && bands.back().spans == spans)
      bands.back().y2 = ys[i + 1];
    else
      bands.push_back({y, ys[i + 1], std::move(spans)});
  }
  return result;
}

RECT Region::Box() const {
  if (bands_.empty()) return {};
  RECT box{std::numeric_limits<int>::max(), bands_.front().y1, std::numeric_limits<int>::min(), bands_.back().y2};
  for (const auto& b : bands_) {
    // Spans are sorted and no band is empty, so the first and last span give a band's extent.
    box.left = std::min(box.left, b.spans.front().x1);
    box.right = std::max(box.right, b.spans.back().x2);
  }
  return box;
}

bool Region::Contains(POINT p) const {
  const Spans* s = SpansAt(bands_, p.y);
  if (!s) return false;
  for (const auto& sp : *s)
    if (p.x >= sp.x1 && p.x < sp.x2) return true;
  return false;
}

// Rectangles that merely share an edge do not intersect.
bool Region::IntersectsRect(const RECT& r) const { return !Combined(Region(r), RegionOp::And).IsEmpty(); }

std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  for (const auto& b : bands_)
    for (const auto& s : b.spans) out.push_back({s.x1, b.y1, s.x2, b.y2});
  return out;
}

int Region::Kind() const {
  if (bands_.empty()) return NULLREGION;
  return (bands_.size() == 1 && bands_[0].spans.size() == 1) ? SIMPLEREGION : COMPLEXREGION;
}

int Region::Combine(const Region& a, const Region& b, RegionOp op) {
  if (op == RegionOp::Copy) {
    bands_ = a.bands_;
    return Kind();
  }
  std::vector<int> ys;
  for (const auto& band : a.bands_) {
    ys.push_back(band.y1);
    ys.push_back(band.y2);
  }
  for (const auto& band : b.bands_) {
    ys.push_back(band.y1);
    ys.push_back(band.y2);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  static const Spans kNone;
  // Built apart from bands_, since a or b may be this very region.
  std::vector<Band> out;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const Spans* sa = SpansAt(a.bands_, ys[i]);
    const Spans* sb = SpansAt(b.bands_, ys[i]);
    Spans s = CombineSpans(sa ? *sa : kNone, sb ? *sb : kNone, op);
    if (s.empty()) continue;
    if (!out.empty() && out.back().y2 == ys[i] && out.back().spans == s)
      out.back().y2 = ys[i + 1];
    else
      out.push_back({ys[i], ys[i + 1], std::move(s)});
  }
  bands_ = std::move(out);
  return Kind();
}

Region Region::Combined(const Region& other, RegionOp op) const {
  Region r;
  r.Combine(*this, other, op);
  return r;
}

// One shift for all edges keeps order and gaps, so nothing needs merging again.
void Region::Offset(int dx, int dy) {
  for (auto& b : bands_) {
    b.y1 += dy;
    b.y2 += dy;
    for (auto& s : b.spans) {
      s.x1 += dx;
      s.x2 += dx;
    }
  }
}

}  // namespace platform
