/*
 * Merges two operand streams that ascend by unit into one. With RegionOrder set, occurrences of
 * one unit come out singly by first position; without it, one from each side is joined into one.
 */
#include "data/kxor.h"

bool KxOr::GetNext(const KxOccurrence*& out) {
  if (exhausted_) return false;
  const int32_t t = Target();
  // Both sides are brought up before they are compared; the one not taken keeps its occurrence for
  // the next call.
  const bool s = AdvanceSecond(t);
  const bool f = AdvanceFirst(t);
  if (!s && !f) return End();
  const bool takeSecond = s && (!f || secondCur_->unit < firstCur_->unit ||
                                (secondCur_->unit == firstCur_->unit && (flags_ & RegionOrder) &&
                                 secondCur_->region.first <= firstCur_->region.first));
  const bool takeFirst = f && (!s || firstCur_->unit < secondCur_->unit ||
                               (firstCur_->unit == secondCur_->unit && (flags_ & RegionOrder) && !takeSecond));
  if (takeSecond) {
    out_ = *secondCur_;
    ConsumeSecond();
  } else if (takeFirst) {
    out_ = *firstCur_;
    ConsumeFirst();
  } else {
    // Equal units where positions do not matter: one occurrence for both.
    out_ = *secondCur_;
    out_.region.Join(firstCur_->region);
    ConsumeSecond();
    ConsumeFirst();
  }
  out = &out_;
  return true;
}

void KxOr::CollectMatches(int32_t unit, Matches& out) {
  Matches s, f;
  ChildMatches(second_.get(), unit, s);
  ChildMatches(first_.get(), unit, f);
  for (size_t i = 0, j = 0; i < s.Size() || j < f.Size();) {
    // On equal first positions the second operand's match goes first, as in GetNext.
    if (j >= f.Size() || (i < s.Size() && s.Region(i).first <= f.Region(j).first))
      out.AddCopy(s, i++);
    else
      out.AddCopy(f, j++);
  }
}

void KxOr::CollectUnits(int32_t from, KxBitSet& units) {
  KxBitSet other(units.GetSize());
  if (!CollectOperands(from, units, other)) return KxQueryNode::CollectUnits(from, units);
  units.Or(other);
  // The operands have been read out, so a later GetNext must give nothing.
  exhausted_ = true;
}
