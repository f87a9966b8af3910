#pragma once
// A set of pixels kept as horizontal bands of disjoint spans, so that
// union, intersection and difference are one sweep over both operands.
#include <vector>

#include "platform/geometry.h"

namespace platform {

enum class RegionOp { Or, And, Diff, Xor, Copy };

// Results of region operations, as the window system reports them.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

class Region {
 public:
  struct Span {
    int x1, x2;
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    int y1, y2;
    std::vector<Span> spans;
    friend bool operator==(const Band&, const Band&) = default;
  };

  Region() = default;
  explicit Region(const RECT& r);
  static Region FromRects(const std::vector<RECT>& rects);

  bool IsEmpty() const { return bands_.empty(); }
  RECT Box() const;
  bool Contains(POINT p) const;
  bool IntersectsRect(const RECT& r) const;
  std::vector<RECT> Rects() const;
  int Kind() const;

  // Replaces this region by `a op b`; returns the kind of the result.
  int Combine(const Region& a, const Region& b, RegionOp op);
  Region Combined(const Region& other, RegionOp op) const;
  void Offset(int dx, int dy);
  void SetRect(const RECT& r) { *this = Region(r); }
  void SetEmpty() { bands_.clear(); }

  const std::vector<Band>& Bands() const { return bands_; }
  friend bool operator==(const Region&, const Region&) = default;

 private:
  std::vector<Band> bands_;
};

}  // namespace platform
