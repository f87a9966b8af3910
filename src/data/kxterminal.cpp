/*
 * Feeds the occurrences of one term into a query. The constructor opens a term id at the provider
 * and the destructor gives it back, so info_ must outlive the leaf. Reads go to the provider's
 * term table when the cast finds one, and otherwise to the provider itself or the base class. Once
 * exhausted_ is set, GetNext delivers nothing more.
 */
#include "data/kxterminal.h"

#include "data/termsource.h"
#include "data/termtable.h"
#include "foundation/kxappinfo.h"

KxTerminal::KxTerminal(KxAppInfo* info, int32_t word, data::WordNumber number)
    : KxQueryNode(Terminal), info_(info), table_(nullptr), word_(word), term_(foundation::kNoTerm) {
  if (auto* source = dynamic_cast<data::TermSource*>(info)) table_ = &source->Terms();
  // The switch has to be on while OpenTerm looks the word up, and off again afterwards, or the
  // next term opened at the table would have its number taken as a record.
  if (table_ && number == data::WordNumber::Record) table_->SetRawIndex(true);
  if (info) term_ = info->OpenTerm(word);
  if (table_) table_->SetRawIndex(false);
  // With every term id in use the leaf yields nothing.
  if (term_ < 0) exhausted_ = true;
}

KxTerminal::~KxTerminal() {
  if (term_ >= 0) info_->CloseTerm(term_);
}

bool KxTerminal::GetNext(const KxOccurrence*& out) {
  if (exhausted_) {
    current_.unit = -1;
    return false;
  }
  const bool byRegion = (flags_ & RegionOrder) != 0;
  if (flags_ & SeekPending) table_ ? table_->SeekTermHit(term_, seek_) : info_->SeekTermHit(term_, seek_);
  // The leaf holds its id open from construction to destruction, so it
  // reads the provider (or its term table) without asking again.
  while (table_ ? table_->NextTermHit(term_, current_, byRegion)
                : info_->NextTermHit(term_, current_,
                                     byRegion ? foundation::HitOrder::ByRegion : foundation::HitOrder::ByUnit)) {
    const KxRegion& a = current_.region;
    const KxRegion& b = previous_.region;
    // Drops repeats, which arise when two words of the term share a place: (5, 3-3), (5, 3-3), (5,
    // 4-4) gives the first and the third. An empty region counts as equal, so then a unit is
    // delivered once.
    const bool sameRegion = a.IsEmpty() || b.IsEmpty() || (a.first == b.first && a.last == b.last);
    if (current_.unit != previous_.unit || !sameRegion) {
      previous_ = current_;
      out = &current_;
      return true;
    }
  }
  current_.unit = -1;
  return End();
}

void KxTerminal::CollectMatches(int32_t unit, Matches& out) {
  if (term_ < 0) return;
  for (int32_t p = info_->FindTermHit(term_, unit, foundation::MarkWalk::First); p >= 0;
       p = info_->FindTermHit(term_, unit, foundation::MarkWalk::Next))
    out.Add(KxRegion(p, p), std::span<const int32_t>(&p, 1));
}

bool KxTerminal::NextUnit(int32_t target, int32_t& unit, std::vector<KxRegion>& out) {
  if (!table_) return KxQueryNode::NextUnit(target, unit, out);
  if (exhausted_) return false;
  if (!table_->NextUnit(term_, target, unit, out)) return End();
  return true;
}

void KxTerminal::CollectUnits(int32_t from, KxBitSet& units) {
  // The tests run left to right, so the table is never asked about a negative id. If the table
  // declines, the base class gathers the units; either way the leaf is spent.
  if (!table_ || term_ < 0 || !table_->CollectUnits(term_, from, units)) KxQueryNode::CollectUnits(from, units);
  exhausted_ = true;
}

int64_t KxTerminal::GetCost() const { return table_ && term_ >= 0 ? table_->GetTermCost(term_) : 1; }
