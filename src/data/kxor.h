#pragma once
#include "data/kxquerynode.h"

// Either operand.
class KxOr : public KxQueryNode {
 public:
  KxOr() : KxQueryNode(Or) {}
  bool GetNext(const KxOccurrence*& out) override;

 protected:
  // Both operands' matches in position order, each on its own.
  void CollectMatches(int32_t unit, Matches& out) override;
};
