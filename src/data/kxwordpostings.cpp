#include "data/kxwordpostings.h"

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
