#pragma once
#include "data/kxquerynode.h"

class KxAppInfo;

// Every unit of the search range in which the operand does not occur, with
// an empty region.
class KxNot : public KxQueryNode {
 public:
  // domain: the units searched (none: every unit).
  KxNot(KxAppInfo* info, const KxBitSet* domain);
  bool GetNext(const KxOccurrence*& out) override;
  // The units of the range from `from` without the operand's.
  void CollectUnits(int32_t from, KxBitSet& units) override;
  bool CollectsWholeUnits() const override { return second_->CollectsWholeUnits(); }
  // Its stream walks the range: one unit costs about as much as eight
  // postings.
  int64_t GetCost() const override { return second_->GetCost() + unitCount_ / 8; }
  // Whether the unit is one of this node's: a parent that walks another
  // stream asks unit by unit, in ascending order, instead of reading the
  // complement.
  bool Admits(int32_t unit);

 protected:
  // One match without positions where the operand has none.
  void CollectMatches(int32_t unit, Matches& out) override;

 private:
  // Whether the operand occurs in the unit; it is read on while close
  // behind and sought only when it is not.
  bool OperandIn(int32_t unit);

  const KxBitSet* domain_;
  int32_t unitCount_;
  int32_t next_ = 0;  // the first unit not yet decided
};
