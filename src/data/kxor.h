#pragma once
#include "data/kxquerynode.h"

// Either operand.
class KxOr : public KxQueryNode {
 public:
  KxOr() : KxQueryNode(Or) {}
  const KxRegion* GetHitRegion(int32_t unit, bool first) override { return EitherRegion(unit, first); }
  bool GetNext(const KxOccurrence*& out) override;
};
