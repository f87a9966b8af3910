#pragma once
// A cursor over one word's postings {unit, word position}, read in place from
// the mapped postings file. Units outside the domain are skipped by seeking,
// so a search limited to a few books never walks the postings of the others.

#include <cstdint>

#include "foundation/kxbitset.h"
#include "foundation/kxoccurrence.h"
#include "data/wordindex.h"

class KxWordPostings {
 public:
  // data points at the word's first posting; count postings follow it.
  KxWordPostings(const uint8_t* data, int32_t count, const KxBitSet* domain)
      : domain_(domain), data_(data), count_(count) {}

  // Positions the cursor at the first posting whose unit is at least u;
  // false (cursor at the end) when there is none.
  bool Seek(int32_t unit);
  // Delivers the next posting inside the domain; false (unit -1) at the end.
  bool Next(KxOccurrence& out) {
    while (index_ < count_) {
      const uint8_t* p = data_ + size_t(index_) * data::wordindex::kPostingSize;
      const int32_t unit = int32_t(platform::GetU24(p));
      if (!domain_ || InDomain(unit)) {
        const int32_t pos = int32_t(platform::GetU16(p + 3));
        out.unit = unit;
        out.region.first = out.region.last = pos;
        ++index_;
        return true;
      }
      const int32_t next = domain_->NextSet(unit + 1);
      if (next < 0 || !Seek(next)) break;
    }
    index_ = count_;
    out.unit = -1;
    return false;
  }
  // Appends the positions of the postings of the unit from the cursor on
  // and moves past them.
  void AppendUnit(int32_t unit, std::vector<KxRegion>& out) {
    // Locals: the regions written may not alias the cursor's fields.
    int32_t i = index_;
    const int32_t n = count_;
    for (const uint8_t* p = data_ + size_t(i) * data::wordindex::kPostingSize;
         i < n && int32_t(platform::GetU24(p)) == unit; ++i, p += data::wordindex::kPostingSize) {
      KxRegion r;
      r.first = r.last = int32_t(platform::GetU16(p + 3));
      out.push_back(r);
    }
    index_ = i;
  }
  // Moves past the postings of the unit: a reader that does not look at
  // positions needs one per unit.
  void SkipUnit(int32_t unit) {
    while (index_ < count_ && int32_t(platform::GetU24(data_ + size_t(index_) * data::wordindex::kPostingSize)) == unit)
      ++index_;
  }
  int32_t GetCount() const { return count_; }
  // Sets the bit of every further unit inside the domain in `bits` (one a
  // unit, bits beyond `size` left alone) and leaves the cursor at the end;
  // the last unit set, or -1. The caller recounts the set.
  int32_t CollectUnits(uint8_t* bits, uint32_t size);

 private:
  bool InDomain(int32_t unit) const {
    return uint32_t(unit) < domain_->GetSize() && (domain_->GetBits()[unit >> 3] >> (unit & 7) & 1);
  }

  const KxBitSet* domain_;
  const uint8_t* data_;
  int32_t index_ = 0;
  int32_t count_;
};
