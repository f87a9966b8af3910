#pragma once
#include "data/kxquerynode.h"

// The first-written operand before the other, anywhere in one unit.
class KxOrderedAnd : public KxQueryNode {
 public:
  KxOrderedAnd() : KxQueryNode(OrderedAnd) {}
  const KxRegion* GetHitRegion(int32_t unit, bool first) override;
  void MarkRegion(KxBitSet& marks) override;
  bool GetNext(const KxOccurrence*& out) override { return NextPair(out); }

 private:
  bool firstAdvance_ = false;
  bool secondAdvance_ = true;
};
