#pragma once
#include "data/kxquerynode.h"

// The first-written operand before the other, anywhere in one unit.
class KxOrderedAnd : public KxQueryNode {
 public:
  KxOrderedAnd() : KxQueryNode(OrderedAnd) {}
  bool GetNext(const KxOccurrence*& out) override { return NextPair(out); }

 protected:
  void CollectMatches(int32_t unit, Matches& out) override { CollectPairs(unit, out); }
};
