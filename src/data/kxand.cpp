/*
 * Intersects two query operands. GetNext streams joined occurrences, CollectMatches gathers those
 * of one unit, and CollectUnits works on whole bit sets when that pays. If exactly one operand is
 * a Not, hits come from the other and the Not only rules units out.
 */
#include "data/kxand.h"

#include <algorithm>

#include "data/kxnot.h"

bool KxAnd::GetNext(const KxOccurrence*& out) {
  if (exhausted_) return false;
  if ((first_->GetKind() == Not) != (second_->GetKind() == Not)) return NextExcluding(out);
  const int32_t t = Target();
  if (!AdvanceSecond(t) || !AdvanceFirst(t) || !Align()) return End();
  // Without RegionOrder a pair uses up both occurrences. With it only the earlier is consumed, and
  // the later stays to pair again.
  if (!(flags_ & RegionOrder)) {
    out_ = *firstCur_;
    out_.region.Join(secondCur_->region);
    ConsumeSecond();
    ConsumeFirst();
  } else if (KxRegion::Precedes(secondCur_->region, firstCur_->region)) {
    out_ = *secondCur_;
    out_.region.Join(firstCur_->region);
    ConsumeSecond();
  } else {
    out_ = *firstCur_;
    out_.region.Join(secondCur_->region);
    ConsumeFirst();
  }
  out = &out_;
  return true;
}

bool KxAnd::NextExcluding(const KxOccurrence*& out) {
  const bool notFirst = first_->GetKind() == Not;
  KxNot& negated = static_cast<KxNot&>(notFirst ? *first_ : *second_);
  int32_t target = Target();
  for (;;) {
    const bool more = notFirst ? AdvanceSecond(target) : AdvanceFirst(target);
    if (!more) return End();
    const KxOccurrence& cur = notFirst ? *secondCur_ : *firstCur_;
    if (negated.Admits(cur.unit)) {
      out_ = cur;
      notFirst ? ConsumeSecond() : ConsumeFirst();
      out = &out_;
      return true;
    }
    // Moves past the whole refused unit: after a refusal in unit 5 the search resumes at 6.
    target = cur.unit + 1;
    notFirst ? ConsumeSecond() : ConsumeFirst();
  }
}

void KxAnd::CollectMatches(int32_t unit, Matches& out) {
  Matches s, f;
  ChildMatches(second_.get(), unit, s);
  ChildMatches(first_.get(), unit, f);
  // Tested before the Not case, so a Not that yields nothing for this unit rejects it.
  if (s.Empty() || f.Empty()) return;
  if ((first_->GetKind() == Not) != (second_->GetKind() == Not)) {
    const Matches& kept = first_->GetKind() == Not ? s : f;
    for (size_t i = 0; i < kept.Size(); ++i) out.AddCopy(kept, i);
    return;
  }
  if (!(flags_ & RegionOrder)) {
    for (size_t i = 0; i < s.Size(); ++i) out.AddCopy(s, i);
    for (size_t j = 0; j < f.Size(); ++j) out.AddCopy(f, j);
    return;
  }
  // Merges by region, joining each match with the other side's current one. With s at 3 and 9 and
  // f at 7, it adds 3 with 7, then 7 with 9, and stops as f runs out.
  for (size_t i = 0, j = 0; i < s.Size() && j < f.Size();) {
    if (KxRegion::Precedes(s.Region(i), f.Region(j)))
      out.AddJoined(s, i++, f, j);
    else
      out.AddJoined(f, j++, s, i);
  }
}

bool KxAnd::CollectsWholeUnits() const {
  // Reading both sets costs a posting each; probing costs a seek for
  // every unit of the smaller side.
  constexpr int64_t kProbeCost = 32;
  if (!second_->CollectsWholeUnits() || !first_->CollectsWholeUnits()) return false;
  const int64_t s = second_->GetCost(), f = first_->GetCost();
  // Costs of 10 and 320 still read both sets, since 10 * 32 reaches 320; 10 and 321 do not.
  return std::min(s, f) * kProbeCost >= std::max(s, f);
}

void KxAnd::CollectUnits(int32_t from, KxBitSet& units) {
  KxBitSet other(units.GetSize());
  if (!CollectsWholeUnits() || !CollectOperands(from, units, other)) return KxQueryNode::CollectUnits(from, units);
  units.And(other);
  // The operands were read as sets, so a later GetNext must report the end.
  exhausted_ = true;
}
