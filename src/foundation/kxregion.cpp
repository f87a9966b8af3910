/*
 * Builds and compares inclusive ranges; reversed ends are ignored, and an empty region passes both
 * comparisons.
 */
#include "foundation/kxregion.h"

#include <algorithm>

KxRegion::KxRegion(int32_t f, int32_t l) {
  if (l >= f) {
    first = f;
    last = l;
  }
}

void KxRegion::Set(int32_t f, int32_t l) {
  if (IsValid() && l >= f) {
    first = f;
    last = l;
  }
}

bool KxRegion::IsAdjacent(const KxRegion& following, int16_t distance, int direction) const {
  if (IsEmpty() || following.IsEmpty()) return true;
  // 64-bit sums keep a last near the int32 limit from overflowing. With last 10 and distance 2,
  // next is 13, so a negative direction accepts starts 11 to 13.
  const int64_t next = static_cast<int64_t>(last) + distance + 1;
  const int64_t start = following.first;
  if (direction > 0) return start >= next;
  if (direction == 0) return start == next;
  return static_cast<int64_t>(last) + 1 <= start && start <= next;
}

bool KxRegion::Equal(const KxRegion& a, const KxRegion& b) {
  return a.IsEmpty() || b.IsEmpty() || (a.first == b.first && a.last == b.last);
}
