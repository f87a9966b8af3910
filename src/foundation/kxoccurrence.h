// One occurrence the query engine produces: a unit (below 2^24) and the
// region of word positions inside it.
#pragma once

#include "foundation/kxregion.h"

#include <cstdint>

class KxOccurrence {
 public:
  int32_t unit = 0;
  KxRegion region{0, 0};

  KxOccurrence() = default;
  KxOccurrence(int32_t u, KxRegion r) : unit(u), region(r) {}

  // Different units, or regions that are not equal (an empty region
  // equals any).
  friend bool operator!=(const KxOccurrence& a, const KxOccurrence& b) {
    return a.unit != b.unit || a.region != b.region;
  }
};
