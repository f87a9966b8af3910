/*
 * Declares the query node that drops the units its two operands share.
 */
#pragma once
#include "data/kxquerynode.h"

// Exactly one of the operands in a unit.
class KxXOr : public KxQueryNode {
 public:
  KxXOr() : KxQueryNode(XOr) {}
  bool GetNext(const KxOccurrence*& out) override;
  void CollectUnits(int32_t from, KxBitSet& units) override;
  // One wrong bit in either set would flip the result.
  bool CollectsWholeUnits() const override { return second_->CollectsWholeUnits() && first_->CollectsWholeUnits(); }

 protected:
  void CollectMatches(int32_t unit, Matches& out) override;
};
