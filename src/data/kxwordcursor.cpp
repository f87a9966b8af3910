/*
 * Merges the postings of several words into one stream ordered by unit and position. heads_ holds
 * the next undelivered occurrence of each word, and heap_ holds the indexes of words that still
 * have one, smallest head on top. Installing the last word, or calling SetCount, loads the heads;
 * reading comes after that. A cached primary also appends what it delivers to a shared cache,
 * where a mark cursor finds positions by binary search, so a mark sees just what the primary has
 * already delivered.
 */
#include "data/kxwordcursor.h"

#include <cassert>

#include "data/wordindex.h"

KxWordCursor::KxWordCursor(int32_t capacity, data::CacheMode cache)
    : cached_(cache == data::CacheMode::Cached),
      primary_(true),
      heads_(size_t(capacity)),
      words_(size_t(capacity)),
      capacity_(capacity) {
  if (cached_) {
    cache_ = std::make_shared<KxBigArray<data::UnitPosition>>();
    cache_->Create(1000, "TvlCache");
  }
}

// A mark of a cached primary shares the cache and has no words of its own. Without a cache it gets
// empty word slots, which must be filled through SetWord before it can read.
KxWordCursor::KxWordCursor(KxWordCursor& primary)
    : cached_(primary.cached_), primary_(false), cache_(primary.cache_), capacity_(primary.capacity_) {
  if (!cached_) {
    heads_.resize(size_t(capacity_));
    words_.resize(size_t(capacity_));
  }
}

KxWordCursor::~KxWordCursor() = default;

void KxWordCursor::SetWord(int32_t i, std::unique_ptr<KxWordPostings> postings) {
  if (!primary_ && cached_) return;
  assert(i >= 0 && i < capacity_ && postings);
  if (i < 0 || i >= capacity_ || !postings) return;
  words_[size_t(i)] = std::move(postings);
  installed_ = std::max(installed_, i + 1);
  // Filling the last slot starts the merge, so the other words have to be installed before it.
  if (i == capacity_ - 1) SetCount(capacity_);
}

void KxWordCursor::SetCount(int32_t m) {
  assert(m >= 0 && m <= capacity_);
  if (m < 0 || m > capacity_) return;
  installed_ = m;
  heap_.clear();
  // Reads one occurrence ahead from each word; a word without any stays out of the heap.
  for (int32_t i = 0; i < m; ++i)
    if (words_[size_t(i)] && words_[size_t(i)]->Next(heads_[size_t(i)])) heap_.push_back(i);
  Rebuild();
}

void KxWordCursor::Rebuild() {
  active_ = int32_t(heap_.size());
  // Entries from active_ / 2 on have no children, so with 5 active words only entries 1 and 0 are
  // sifted, in that order.
  for (int32_t i = active_ / 2 - 1; i >= 0; --i) SiftDown(i);
}

void KxWordCursor::SiftDown(int32_t i) {
  const int32_t n = active_;
  const int32_t w = heap_[size_t(i)];
  const uint64_t k = Key(heads_[size_t(w)]);
  for (;;) {
    int32_t c = 2 * i + 1;
    if (c >= n) break;
    if (c + 1 < n && Key(heads_[size_t(heap_[size_t(c + 1)])]) < Key(heads_[size_t(heap_[size_t(c)])])) ++c;
    if (Key(heads_[size_t(heap_[size_t(c)])]) >= k) break;
    heap_[size_t(i)] = heap_[size_t(c)];
    i = c;
  }
  heap_[size_t(i)] = w;
}

// Equal units are delivered in position order, which is what region order
// asks for and one of the orders allowed without it. Without region order
// nobody reads the positions, so each word gives one occurrence per unit.
bool KxWordCursor::NextMerged(KxOccurrence& out, bool regionOrder) {
  if (active_ == 0) {
    out.unit = -1;
    return false;
  }
  auto advance = [&](int32_t w) { return words_[size_t(w)]->Next(heads_[size_t(w)]); };
  const int32_t w = heap_[0];
  // Copied first, because advancing the word overwrites its head.
  out = heads_[size_t(w)];
  delivered_ = out.unit;
  do {
    const int32_t top = heap_[0];
    if (!regionOrder) words_[size_t(top)]->SkipUnit(out.unit);
    if (advance(top)) {
      if (active_ > 1) SiftDown(0);
    } else {
      // The word has run out: the last entry takes its place at the root, and heap_ shrinks along
      // with active_.
      heap_[0] = heap_[size_t(--active_)];
      heap_.pop_back();
      if (active_ > 1) SiftDown(0);
    }
  } while (!regionOrder && active_ > 0 && heads_[size_t(heap_[0])].unit == out.unit);
  if (cached_ && primary_) {
    cache_->Add(data::UnitPosition::Make(uint32_t(out.unit), uint32_t(out.region.first)));
  }
  return true;
}

void KxWordCursor::Reposition(int32_t unit) {
  // Nothing has been delivered since this seek, so SeekAll can skip a repeated seek to the same
  // unit.
  delivered_ = -1;
  if (capacity_ == 1 && installed_ == 1) {  // a single word needs no heap
    KxWordPostings* p = words_[0].get();
    active_ = (p && p->Seek(unit) && p->Next(heads_[0])) ? 1 : 0;
    heap_.assign(size_t(active_), 0);
    return;
  }
  heap_.clear();
  for (int32_t i = 0; i < installed_; ++i) {
    KxWordPostings* p = words_[size_t(i)].get();
    if (p && p->Seek(unit) && p->Next(heads_[size_t(i)])) heap_.push_back(i);
  }
  Rebuild();
}

void KxWordCursor::Seek(int32_t unit) {
  if (!cached_) {
    SeekAll(unit);
    return;
  }
  // Finds the first cached entry at or above the unit, which needs the cache in unit order. With
  // cached units 3, 3, 7, 9, both Seek(5) and Seek(7) stop at index 2; NextInUnit(5) then meets
  // unit 7 and returns false.
  int32_t lo = 0;
  int32_t hi = int32_t(cache_->GetLength());
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const data::UnitPosition* e = cache_->ElementAt(uint32_t(mid));
    if (e && int32_t(e->Unit()) < unit)
      lo = mid + 1;
    else
      hi = mid;
  }
  replay_ = lo;
}

bool KxWordCursor::NextInUnit(int32_t unit, int32_t& position) {
  if (!cached_) {
    KxOccurrence o;
    // An occurrence of a later unit is used up by this read. delivered_ remembers its unit, so a
    // Seek to that unit goes back for it instead of stopping early.
    if (Next(o, true) && o.unit == unit) {
      position = o.region.first;
      return true;
    }
    position = -1;
    return false;
  }
  const data::UnitPosition* e = replay_ < 0 ? nullptr : cache_->ElementAt(uint32_t(replay_));
  if (!e) {
    replay_ = -1;
    position = -1;
    return false;
  }
  if (int32_t(e->Unit()) != unit) {
    // Ends the replay: further calls fail until the next Seek.
    replay_ = -1;
    position = -1;
    return false;
  }
  position = int32_t(e->Position());
  ++replay_;
  return true;
}

bool KxWordCursor::NextUnit(int32_t target, int32_t& unit, std::vector<KxRegion>& out) {
  if (target >= 0) SeekAll(target);
  if (active_ == 0) return false;
  unit = heads_[size_t(heap_[0])].unit;
  out.clear();
  // The head was already read from the postings, so it goes in first and AppendUnit adds the rest.
  // A cached cursor takes the merge below even for one word, since that is where the cache is
  // filled.
  if (capacity_ == 1 && !cached_) {  // one word: its postings of the unit lie together
    out.push_back(heads_[0].region);
    words_[0]->AppendUnit(unit, out);
    delivered_ = unit;
    if (!words_[0]->Next(heads_[0])) {
      heap_.clear();
      active_ = 0;
    }
    return true;
  }
  // Two words at the same position each add their region, so out can hold duplicates.
  KxOccurrence o;
  while (active_ > 0 && heads_[size_t(heap_[0])].unit == unit && NextMerged(o, true)) out.push_back(o.region);
  return true;
}
