#pragma once
#include "data/kxquerynode.h"

// Either operand.
class KxOr : public KxQueryNode {
 public:
  KxOr() : KxQueryNode(Or) {}
  bool GetNext(const KxOccurrence*& out) override;
  void CollectUnits(int32_t from, KxBitSet& units) override;
  bool CollectsWholeUnits() const override { return second_->CollectsWholeUnits() && first_->CollectsWholeUnits(); }

 protected:
  // Both operands' matches in position order, each on its own.
  void CollectMatches(int32_t unit, Matches& out) override;
};
