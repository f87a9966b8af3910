/*
 * Walks the regions of one unit for ordered pairs and returns each joined region; two flags carry
 * over which operand moves at the next call.
 */
#include "data/kxorderedand.h"

const KxRegion* KxOrderedAnd::GetHitRegion(int32_t unit, bool first) {
  if (first || firstAdvance_) FirstRegion(unit, first);
  firstAdvance_ = false;
  if (first || secondAdvance_) SecondRegion(unit, first);
  secondAdvance_ = false;
  while (secondReg_ && firstReg_) {
    if (KxRegion::Precedes(*secondReg_, *firstReg_)) {
      KxRegion r = *secondReg_;
      r.Join(*firstReg_);
      // The follower stays unless MarkRegion releases it too.
      secondAdvance_ = true;
      return Return(r);
    }
    FirstRegion(unit, false);
  }
  return NoRegion();
}

void KxOrderedAnd::MarkRegion(KxBitSet& marks) {
  KxQueryNode::MarkRegion(marks);
  firstAdvance_ = secondAdvance_ = true;
}
