/*
 * Walks both operands' regions of a unit forward until a pair stands at the wanted distance.
 */
#include "data/kxphrase.h"

const KxRegion* KxPhrase::GetHitRegion(int32_t unit, bool first) {
  SecondRegion(unit, first);
  FirstRegion(unit, first);
  while (secondReg_ && firstReg_) {
    const bool precedes = KxRegion::Precedes(*secondReg_, *firstReg_);
    if (precedes && secondReg_->IsAdjacent(*firstReg_, distance_, direction_)) {
      KxRegion r = *secondReg_;
      r.Join(*firstReg_);
      return Return(r);
    }
    // This follower is already too far away, so the leader moves.
    if (precedes && !FollowerTooClose(*secondReg_, *firstReg_))
      SecondRegion(unit, false);
    else
      FirstRegion(unit, false);
  }
  return NoRegion();
}
