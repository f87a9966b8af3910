/*
 * Streams the units in which the second operand does not occur, by counting units upward and
 * reading the operand alongside. The operand's cursor only moves forward, so questions about units
 * must come in ascending order, whether from GetNext or Admits.
 */
#include "data/kxnot.h"

#include <algorithm>

#include "foundation/kxappinfo.h"

KxNot::KxNot(KxAppInfo* info, const KxBitSet* domain)
    : KxQueryNode(Not), domain_(domain), unitCount_(info ? info->GetUnitCount() : 0) {}

// Units outside the search range are skipped here, inside the merge: a NOT
// must not bring back the books the user left out.
bool KxNot::GetNext(const KxOccurrence*& out) {
  if (exhausted_) return false;
  int32_t unit = std::max(next_, Target());
  for (;;) {
    if (domain_) unit = domain_->NextSet(unit);
    if (unit < 0 || unit >= unitCount_) return End();
    if (!OperandIn(unit)) break;
    // Further occurrences in this unit may follow; OperandIn reads past them for a later unit.
    ConsumeSecond();
    ++unit;
  }
  next_ = unit + 1;
  out_ = KxOccurrence(unit, KxRegion::Empty());
  out = &out_;
  return true;
}

bool KxNot::Admits(int32_t unit) {
  if (exhausted_ || unit < 0 || unit >= unitCount_ || (domain_ && !domain_->IsSet(uint32_t(unit)))) return false;
  return !OperandIn(unit);
}

bool KxNot::OperandIn(int32_t unit) {
  // -1 names no target unit; only an occurrence still behind leads to a seek.
  bool more = AdvanceSecond(-1);
  while (more && secondCur_->unit < unit) {
    ConsumeSecond();
    more = AdvanceSecond(unit);
  }
  return more && secondCur_->unit == unit;
}

void KxNot::CollectMatches(int32_t unit, Matches& out) {
  Matches operand;
  ChildMatches(second_.get(), unit, operand);
  if (operand.Empty()) out.Add(KxRegion::Empty(), {});
}

void KxNot::CollectUnits(int32_t from, KxBitSet& units) {
  if (!CollectsWholeUnits()) return KxQueryNode::CollectUnits(from, units);
  second_->CollectUnits(from, units);
  KxBitSet in(units.GetSize());
  in.SetRange(uint32_t(std::max(from, 0)), uint32_t(std::max(unitCount_, 0)));
  if (domain_) in.And(*domain_);
  // units holds the operand's units here: 1 and 3 out of 0 to 4 leave 0, 2 and 4.
  in.AndNot(units);
  units = std::move(in);
  exhausted_ = true;
}
