#pragma once
// A paragraph source over owned strings, for the bookmark pages: the
// string source with insertion at any place. Indexes outside the list are
// refused, never trusted.
#include "foundation/kxstrparag.h"

class KxAppStrParag : public KxStrParag {
 public:
  // Inserts a copy before string n (n may be the count: appends); false
  // for an n outside 0..count.
  bool InsertAt(std::int32_t n, std::string_view text);
};
