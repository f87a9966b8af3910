#pragma once
#include "data/kxquerynode.h"

// Exactly one of the operands in a unit.
class KxXOr : public KxQueryNode {
 public:
  KxXOr() : KxQueryNode(XOr) {}
  const KxRegion* GetHitRegion(int32_t unit, bool first) override { return EitherRegion(unit, first); }
  bool GetNext(const KxOccurrence*& out) override;
};
