/*
 * Passes on the operand's occurrences whose region starts at word 0, either one at a time or for a
 * whole unit.
 */
#include "data/kxfirst.h"

bool KxFirst::GetNext(const KxOccurrence*& out) {
  if (exhausted_) return false;
  // Steps past the occurrence handed out last time, which out pointed to until now.
  ConsumeSecond();
  if (!AdvanceSecond(Target())) return End();
  while (secondCur_->region.first != 0) {
    ConsumeSecond();
    if (!AdvanceSecond(-1)) return End();
  }
  out = secondCur_;
  return true;
}

void KxFirst::CollectMatches(int32_t unit, Matches& out) {
  Matches s;
  ChildMatches(second_.get(), unit, s);
  for (size_t i = 0; i < s.Size(); ++i)
    if (s.Region(i).first == 0) out.AddCopy(s, i);
}
