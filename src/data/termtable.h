#pragma once
// The term operations of the data provider: for each open term a hit cursor
// and a mark cursor, each reading the term's postings on its own, built over
// the active word list or over the checked words of a wildcard list. The
// provider forwards its term operations here.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/kxwordcursor.h"
#include "foundation/kxappinfo.h"

class KxWordsList;
class KxWildCard;

namespace data {

class TermTable {
 public:
  static constexpr int32_t kTermCount = 1000;
  static constexpr int32_t kMaxWildCardWords = 5000;

  TermTable();
  ~TermTable();

  bool OpenTermHook(int32_t word, foundation::TermId term);
  void CloseTermHook(int16_t term);
  bool NextTermHit(int16_t term, KxOccurrence& out, bool regionOrder) {
    if (term < 0 || term >= kTermCount) return false;
    KxWordCursor* hit = HitCursor(slots_[size_t(term)]);
    if (!hit || !hit->Next(out, regionOrder)) return false;
    if (out.unit > searchPos_) searchPos_ = out.unit;
    return true;
  }
  bool SeekTermHit(int16_t term, int32_t unit);
  // The term's next unit at or after target (-1: the next) with all its
  // positions there, in order; false at the end or without a cursor.
  bool NextUnit(int16_t term, int32_t target, int32_t& unit, std::vector<KxRegion>& out) {
    KxWordCursor* hit = (term >= 0 && term < kTermCount) ? HitCursor(slots_[size_t(term)]) : nullptr;
    if (!hit || !hit->NextUnit(target, unit, out)) return false;
    if (unit > searchPos_) searchPos_ = unit;
    return true;
  }
  void SeekTermMark(int16_t term, int32_t unit);
  int32_t NextTermMark(int16_t term, int32_t unit);
  int32_t GetSearchPos() const { return searchPos_; }
  void ResetSearchPos() { searchPos_ = 0; }

  // selector 1: the text index (wildcard lists 0 and 1); 0: the title index.
  void SetWordList(KxWordsList* list, int32_t selector);
  // The word list of a search and whether its words are read alone, without
  // the words that fold to their form whatever the list's matching (a word
  // chosen from a list); the terms read them until the next search's.
  void UseWords(KxWordsList* list, int32_t selector, bool alone);
  KxWordsList* GetWordList() const { return list_; }
  void SetWildCards(KxWildCard* const lists[4]);
  void SetRawIndex(bool raw) { rawIndex_ = raw; }
  void ClearTooMany() { tooMany_ = false; }
  bool IsTooMany() const { return tooMany_; }
  // The number of words a term merges (0 for a refused or empty term).
  int32_t GetTermWordCount(int16_t term) const;
  // The number of postings the term's words hold in the word list's
  // selected books.
  int64_t GetTermCost(int16_t term) const;
  // Sets the bit of every unit at or after `from` in which the term occurs
  // inside the domain, reading its postings straight through; false when
  // the term has no cursor.
  bool CollectUnits(int16_t term, int32_t from, KxBitSet& units);

 private:
  struct Slot {
    bool open = false;
    // Made when the term is first read a unit at a time: a term whose hit
    // units are collected as a set never needs it, and merging a
    // wildcard's words (each seeking to the search's books) would cost
    // more than the collection.
    std::unique_ptr<KxWordCursor> hit;
    std::unique_ptr<KxWordCursor> mark;  // made when a unit is first marked
    std::vector<int32_t> records;        // the words the term merges
    const KxBitSet* domain = nullptr;    // the word list's domain when the term was opened
    int64_t cost = 0;                    // their postings in the selected books
  };
  Slot* SlotOf(int16_t term);
  KxWordCursor* HitCursor(Slot& slot) {
    if (slot.open && !slot.hit) slot.hit = MakeCursor(slot.records, slot.domain);
    return slot.hit.get();
  }
  std::unique_ptr<KxWordCursor> MakeCursor(const std::vector<int32_t>& records, const KxBitSet* domain) const;
  KxWordCursor* MarkCursor(int16_t term);

  std::array<Slot, kTermCount> slots_;
  std::array<KxWildCard*, 4> wild_{};
  KxWordsList* list_ = nullptr;
  int32_t selector_ = 1;
  bool rawIndex_ = false;
  bool alone_ = false;
  bool tooMany_ = false;
  int32_t searchPos_ = 0;
};

}  // namespace data
