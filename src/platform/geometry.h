/*
 * Plain integer points, sizes and rectangles with their set operations; a rectangle whose right or
 * bottom does not pass its left or top counts as empty, and Intersect and Union build on that
 * test.
 */
#pragma once
// Points, sizes and rectangles in the Windows sense: right and bottom are
// exclusive unless a caller says otherwise.
#include <algorithm>
#include <cstdint>

namespace platform {

struct POINT {
  int x = 0;
  int y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // Left and top belong to the rectangle, right and bottom do not, so rectangles sharing an edge
  // never both hold a point.
  bool Contains(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  RECT Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  RECT Inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  // Rectangles that do not overlap give the zero RECT, not an inverted one, so empty results
  // compare equal.
  RECT Intersect(const RECT& o) const {
    RECT r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.IsEmpty() ? RECT{} : r;
  }
  // An empty operand is ignored; otherwise a zero RECT would stretch the result to the origin.
  RECT Union(const RECT& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  friend bool operator==(const RECT&, const RECT&) = default;
};

inline RECT RectXYWH(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

}  // namespace platform
