#include "data/termtable.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

#include "data/kxwildcard.h"
#include "data/kxwordslist.h"

namespace data {

TermTable::TermTable() = default;
TermTable::~TermTable() = default;

TermTable::Slot* TermTable::SlotOf(int16_t term) {
  assert(term >= 0 && term < kTermCount);
  return (term >= 0 && term < kTermCount) ? &slots_[size_t(term)] : nullptr;
}

void TermTable::SetWordList(KxWordsList* list, int32_t selector) { UseWords(list, selector, false); }

void TermTable::UseWords(KxWordsList* list, int32_t selector, bool alone) {
  list_ = list;
  selector_ = selector;
  alone_ = alone;
}

void TermTable::SetWildCards(KxWildCard* const lists[4]) {
  for (size_t i = 0; i < 4; ++i) wild_[i] = lists ? lists[i] : nullptr;
}

bool TermTable::OpenTermHook(int32_t word, foundation::TermId term) {
  Slot* slot = SlotOf(term);
  if (!slot) return false;
  std::vector<int32_t> items;  // the word list's items (records while raw) merged by the term
  bool raw = false;
  if (word == -1 || word == -2) {
    KxWildCard* wild = wild_[size_t((selector_ == 0 ? 2 : 0) + (-word - 1))];
    if (wild && wild->GetSelCount() > kMaxWildCardWords) {
      tooMany_ = true;
    } else if (wild) {
      for (int32_t i = 0; i < wild->GetCount(); ++i)
        if (wild->IsChecked(i)) items.push_back(wild->GetMatchIndex(i));
    }
    raw = true;
  } else if (list_) {
    raw = rawIndex_;
    items.push_back(word);
    if (!alone_ && list_->IsFoldMatch()) {
      // Every following item of the same folded form joins the term; the
      // cursors are sized to hold all of them.
      list_->SetRawIndex(raw);
      const std::string key = list_->GetKey(word);
      const int32_t count = raw ? list_->GetRecordCount() : list_->GetCount();
      for (int32_t i = word + 1; i < count && list_->Compare(list_->GetKey(i), key.c_str()) == 0; ++i)
        items.push_back(i);
    }
    rawIndex_ = false;
  }
  // Items become record numbers, so that the mark cursor can be made
  // later whatever the list's filter is then.
  slot->records.clear();
  slot->cost = 0;
  slot->domain = list_ ? list_->GetDomain() : nullptr;
  if (list_) {
    list_->SetRawIndex(raw);
    for (int32_t item : items) slot->records.push_back(list_->ToRecordNumber(item));
    list_->SetRawIndex(false);
    // Only the chosen books' counts: whether the postings can be read is
    // asked when they are (GetTermWordCount counts the readable ones).
    for (int32_t record : slot->records) slot->cost += list_->GetPostingCount(record);
  }
  slot->open = true;
  slot->hit.reset();
  slot->mark.reset();
  return true;
}

// The hit cursor and the mark cursor read the mapped postings each on their
// own, so marking a unit re-reads a few postings instead of the hit cursor
// recording every occurrence it delivers.
std::unique_ptr<KxWordCursor> TermTable::MakeCursor(const std::vector<int32_t>& records, const KxBitSet* domain) const {
  std::vector<std::unique_ptr<KxWordPostings>> words;
  if (list_)
    for (int32_t record : records)
      if (auto p = list_->RecordPostings(record, domain)) words.push_back(std::move(p));
  auto cursor = std::make_unique<KxWordCursor>(int32_t(words.size()), CacheMode::None);
  // Installing the last word starts the merge.
  for (size_t i = 0; i < words.size(); ++i) cursor->SetWord(int32_t(i), std::move(words[i]));
  if (words.empty()) cursor->SetCount(0);
  return cursor;
}

KxWordCursor* TermTable::MarkCursor(int16_t term) {
  Slot* slot = SlotOf(term);
  if (!slot || !slot->open) return nullptr;
  if (!slot->mark) slot->mark = MakeCursor(slot->records, slot->domain);
  return slot->mark.get();
}

void TermTable::CloseTermHook(int16_t term) {
  if (Slot* slot = SlotOf(term)) {
    slot->open = false;
    slot->mark.reset();
    slot->hit.reset();
    slot->records.clear();
    slot->domain = nullptr;
    slot->cost = 0;
  }
}

int64_t TermTable::GetTermCost(int16_t term) const {
  return (term >= 0 && term < kTermCount) ? slots_[size_t(term)].cost : 0;
}

bool TermTable::CollectUnits(int16_t term, int32_t from, KxBitSet& units) {
  Slot* slot = SlotOf(term);
  if (!slot || !slot->open || !list_) return false;
  for (int32_t record : slot->records)
    searchPos_ = std::max(searchPos_, list_->CollectUnits(record, from, units.GetBits(), units.GetSize()));
  units.Recount();
  return true;
}

bool TermTable::SeekTermHit(int16_t term, int32_t unit) {
  Slot* slot = SlotOf(term);
  KxWordCursor* hit = slot ? HitCursor(*slot) : nullptr;
  if (!hit) return false;
  hit->SeekAll(unit);
  return true;
}

void TermTable::SeekTermMark(int16_t term, int32_t unit) {
  if (KxWordCursor* mark = MarkCursor(term)) mark->Seek(unit);
}

int32_t TermTable::NextTermMark(int16_t term, int32_t unit) {
  int32_t position = -1;
  if (KxWordCursor* mark = MarkCursor(term)) mark->NextInUnit(unit, position);
  return position;
}

int32_t TermTable::GetTermWordCount(int16_t term) const {
  if (term < 0 || term >= kTermCount || !slots_[size_t(term)].open || !list_) return 0;
  int32_t words = 0;
  for (int32_t record : slots_[size_t(term)].records) words += list_->HasPostings(record) ? 1 : 0;
  return words;
}

}  // namespace data
