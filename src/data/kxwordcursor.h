#pragma once
// A merged cursor over the postings of several words (one query term: a word
// with its same-form variants, or the checked words of a wildcard list). A
// cached primary records what it delivers so that a mark cursor can replay
// one unit's positions later without reading the postings again.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/kxbigarray.h"
#include "foundation/kxoccurrence.h"
#include "data/kxwordpostings.h"

namespace data {

enum class CacheMode { None, Cached };

}  // namespace data

class KxWordCursor {
 public:
  KxWordCursor(int32_t capacity, data::CacheMode cache);
  explicit KxWordCursor(KxWordCursor& primary);  // a mark cursor
  ~KxWordCursor();
  KxWordCursor(const KxWordCursor&) = delete;
  KxWordCursor& operator=(const KxWordCursor&) = delete;

  void SetWord(int32_t i, std::unique_ptr<KxWordPostings> postings);
  void SetCount(int32_t m);
  bool Next(KxOccurrence& out, bool regionOrder) {
    if (capacity_ != 1 || cached_ || active_ == 0) return NextMerged(out, regionOrder);
    out = heads_[0];  // a single word needs no merge
    delivered_ = out.unit;
    if (!regionOrder) words_[0]->SkipUnit(out.unit);
    if (!words_[0]->Next(heads_[0])) {
      heap_.clear();
      active_ = 0;
    }
    return true;
  }
  void SeekAll(int32_t unit) {
    // Already there: the next occurrence is the first at or above the unit.
    if (active_ > 0 && heads_[size_t(heap_[0])].unit >= unit && delivered_ < unit) return;
    Reposition(unit);
  }
  // The next unit at or after target (-1: the next) with the positions of
  // all its occurrences there, in position order; false at the end.
  bool NextUnit(int32_t target, int32_t& unit, std::vector<KxRegion>& out);
  void Seek(int32_t unit);
  bool NextInUnit(int32_t unit, int32_t& position);

  int32_t GetCapacity() const { return capacity_; }

 private:
  static uint64_t Key(const KxOccurrence& o) { return uint64_t(uint32_t(o.unit)) << 32 | uint32_t(o.region.first); }
  bool NextMerged(KxOccurrence& out, bool regionOrder);
  void Reposition(int32_t unit);
  void Rebuild();
  void SiftDown(int32_t i);

  bool cached_;
  bool primary_;
  std::shared_ptr<KxBigArray<data::UnitPosition>> cache_;
  std::vector<KxOccurrence> heads_;
  std::vector<std::unique_ptr<KxWordPostings>> words_;
  std::vector<int32_t> heap_;  // active words, a min-heap on their heads
  int32_t capacity_;
  int32_t installed_ = 0;
  int32_t active_ = 0;
  int32_t replay_ = -1;
  int32_t delivered_ = -1;  // the unit delivered last
};
