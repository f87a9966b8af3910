// A run of word positions inside a unit: first and last position. The
// empty region (-1, -1) stands for no position information and matches
// anything in the comparisons below.
#pragma once

#include <cstdint>

class KxRegion {
 public:
  int32_t first = -1;
  int32_t last = -1;

  KxRegion() = default;
  // A region whose last position lies below its first is made empty.
  KxRegion(int32_t f, int32_t l);

  static KxRegion Empty() { return {}; }
  bool IsEmpty() const { return first == -1 && last == -1; }
  bool IsValid() const { return last >= first; }

  // Stores the positions when this region is valid and the new ones are too.
  void Set(int32_t f, int32_t l);
  // The smaller first and the larger last. An empty region has no
  // positions to add: joined with another, it takes the other's, so a
  // match made of a NOT (no positions) and a word is where the word is.
  void Join(const KxRegion& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
      *this = other;
      return;
    }
    first = first < other.first ? first : other.first;
    last = last > other.last ? last : other.last;
  }
  // Whether `following` starts at the right distance behind this region:
  // direction > 0 at least `distance` positions between them, = 0 exactly
  // `distance`, < 0 at most `distance`. True when either is empty.
  bool IsAdjacent(const KxRegion& following, int16_t distance, int direction) const;

  // a ends before b starts (or either is empty).
  static bool Precedes(const KxRegion& a, const KxRegion& b) { return a.IsEmpty() || b.IsEmpty() || a.last < b.first; }
  // Equal positions (or either empty).
  static bool Equal(const KxRegion& a, const KxRegion& b);
  friend bool operator!=(const KxRegion& a, const KxRegion& b) { return !Equal(a, b); }
};
