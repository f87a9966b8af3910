#include "data/kxfirst.h"

bool KxFirst::GetNext(const KxOccurrence*& out) {
  if (exhausted_) return false;
  ConsumeSecond();
  if (!AdvanceSecond(Target())) return End();
  while (secondCur_->region.first != 0) {
    ConsumeSecond();
    if (!AdvanceSecond(-1)) return End();
  }
  out = secondCur_;
  return true;
}

const KxRegion* KxFirst::GetHitRegion(int32_t unit, bool first) {
  if (SecondRegion(unit, first) && secondReg_->first == 0) return Return(*secondReg_);
  return NoRegion();
}
