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
  bool GetNext(const KxOccurrence*& out) override { return NextPair(out); }
  int16_t GetDistance() const { return distance_; }
  int16_t GetDirection() const { return direction_; }
  // Pairs in both orders: the phrase stands for itself OR its mirror (the
  // operands swapped), reading each operand once.
  void SetEitherOrder() { eitherOrder_ = true; }
  bool IsEitherOrder() const { return eitherOrder_; }

 protected:
  void CollectMatches(int32_t unit, Matches& out) override { CollectPairs(unit, out); }

 private:
  int16_t distance_;
  int16_t direction_;
};
