#pragma once
#include "data/kxquerynode.h"

// The operand as the first word of a unit.
class KxFirst : public KxQueryNode {
 public:
  KxFirst() : KxQueryNode(First) {}
  bool GetNext(const KxOccurrence*& out) override;

 protected:
  void CollectMatches(int32_t unit, Matches& out) override;
};
