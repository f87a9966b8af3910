/*
 * Merges two operands by unit and passes on the occurrences of units that only one of them
 * matches.
 */
#include "data/kxxor.h"

bool KxXOr::GetNext(const KxOccurrence*& out) {
  if (exhausted_) return false;
  const int32_t t = Target();
  bool s = AdvanceSecond(t);
  bool f = AdvanceFirst(t);
  // With first in units 3 and 5 and second in 5 and 8, this yields 3, skips 5, then yields 8.
  while (s || f) {
    if (s && (!f || secondCur_->unit < firstCur_->unit)) {
      out_ = *secondCur_;
      ConsumeSecond();
      out = &out_;
      return true;
    }
    if (f && (!s || firstCur_->unit < secondCur_->unit)) {
      out_ = *firstCur_;
      ConsumeFirst();
      out = &out_;
      return true;
    }
    // Both in one unit: the whole unit is skipped.
    const int32_t next = secondCur_->unit + 1;
    ConsumeSecond();
    ConsumeFirst();
    f = AdvanceFirst(next);
    s = AdvanceSecond(next);
  }
  return End();
}

void KxXOr::CollectMatches(int32_t unit, Matches& out) {
  Matches s, f;
  ChildMatches(second_.get(), unit, s);
  ChildMatches(first_.get(), unit, f);
  // Equal emptiness means neither or both operands match, so nothing is added.
  if (s.Empty() == f.Empty()) return;
  const Matches& one = s.Empty() ? f : s;
  for (size_t i = 0; i < one.Size(); ++i) out.AddCopy(one, i);
}

void KxXOr::CollectUnits(int32_t from, KxBitSet& units) {
  KxBitSet other(units.GetSize());
  if (!CollectOperands(from, units, other)) return KxQueryNode::CollectUnits(from, units);
  units.Xor(other);
  // The operands are used up here, so a later GetNext returns false.
  exhausted_ = true;
}
