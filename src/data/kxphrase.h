#pragma once
#include "data/kxquerynode.h"

// The first-written operand followed by the other at a word distance:
// direction 0 exactly, +1 at least, -1 at most that many words between.
class KxPhrase : public KxQueryNode {
 public:
  KxPhrase(int16_t distance, int16_t direction) : KxQueryNode(Phrase), distance_(distance), direction_(direction) {
    windowLo_ = direction < 0 ? 1 : distance + 1;
    windowHi_ = direction > 0 ? kOpenWindow : distance + 1;
  }
  const KxRegion* GetHitRegion(int32_t unit, bool first) override;
  bool GetNext(const KxOccurrence*& out) override { return NextPair(out); }
  int16_t GetDistance() const { return distance_; }
  int16_t GetDirection() const { return direction_; }

 private:
  // Whether the following region starts too early for any later match of
  // the preceding one, so the follower has to move on rather than it.
  bool FollowerTooClose(const KxRegion& s, const KxRegion& f) const {
    return direction_ >= 0 && f.first < s.last + distance_ + 1;
  }

  int16_t distance_;
  int16_t direction_;
};
