#pragma once
#include "data/kxquerynode.h"

// Both operands in one unit.
class KxAnd : public KxQueryNode {
 public:
  KxAnd() : KxQueryNode(And) {}
  const KxRegion* GetHitRegion(int32_t unit, bool first) override { return EitherRegion(unit, first); }
  bool GetNext(const KxOccurrence*& out) override;

 private:
  // AND with a NOT operand: the other operand's units, each kept when the
  // NOT admits it, so a frequent negated word costs one probe per unit.
  bool NextExcluding(const KxOccurrence*& out);
};
