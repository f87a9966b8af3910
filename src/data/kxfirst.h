#pragma once
#include "data/kxquerynode.h"

// The operand as the first word of a unit.
class KxFirst : public KxQueryNode {
 public:
  KxFirst() : KxQueryNode(First) {}
  const KxRegion* GetHitRegion(int32_t unit, bool first) override;
  bool GetNext(const KxOccurrence*& out) override;
};
