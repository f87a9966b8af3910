#include "data/kxwordpostings.h"

int32_t KxWordPostings::CollectUnits(uint8_t* bits, uint32_t size) {
  // Locals throughout: the bits written may not alias the cursor's fields.
  // Every posting sets its unit's bit again rather than asking whether the
  // unit changed: a branch that goes either way costs more than a store.
  const uint8_t* const data = data_;
  const uint8_t* const in = domain_ ? domain_->GetBits() : nullptr;
  const uint32_t inSize = domain_ ? domain_->GetSize() : 0;
  int32_t i = index_, last = -1;
  const int32_t n = count_;
  while (i < n) {
    const uint8_t* p = data + size_t(i) * data::wordindex::kPostingSize;
    const uint32_t unit = platform::GetU24(p);
    if (in && !(unit < inSize && (in[unit >> 3] >> (unit & 7) & 1))) {
      const int32_t next = domain_->NextSet(unit + 1);
      index_ = i;
      if (next < 0 || !Seek(next)) break;
      i = index_;
      continue;
    }
    if (unit < size) bits[unit >> 3] = uint8_t(bits[unit >> 3] | (1u << (unit & 7)));
    last = int32_t(unit);
    ++i;
  }
  index_ = count_;
  return last;
}

bool KxWordPostings::Seek(int32_t unit) {
  // Postings are sorted by unit; gallop from the current index first since
  // seeks move forward almost always, then finish with a binary search.
  int32_t lo = 0;
  int32_t hi = count_;
  auto unitAt = [this](int32_t i) {
    return int32_t(platform::GetU24(data_ + size_t(i) * data::wordindex::kPostingSize));
  };
  // Already there: the common case when a parent seeks to where this word
  // stands.
  if (index_ < count_ && unitAt(index_) >= unit && (index_ == 0 || unitAt(index_ - 1) < unit)) return true;
  if (index_ < count_ && unitAt(index_) < unit) {
    lo = index_ + 1;
    int32_t step = 1;
    while (lo + step < count_ && unitAt(lo + step) < unit) {
      lo += step + 1;
      step <<= 1;
    }
    if (lo + step < count_) hi = lo + step + 1;
  }
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (unitAt(mid) < unit)
      lo = mid + 1;
    else
      hi = mid;
  }
  index_ = lo;
  return lo < count_;
}
