#pragma once
#include "data/kxquerynode.h"

// Both operands in one unit.
class KxAnd : public KxQueryNode {
 public:
  KxAnd() : KxQueryNode(And) {}
  bool GetNext(const KxOccurrence*& out) override;
  // Both operands' units, unless one holds so many fewer postings that
  // probing the other unit by unit reads less.
  void CollectUnits(int32_t from, KxBitSet& units) override;
  bool CollectsWholeUnits() const override;

 protected:
  // In position order (under a positional node), the matches the stream
  // joins: the earlier operand's joined with the other's current one;
  // otherwise every match of both.
  void CollectMatches(int32_t unit, Matches& out) override;

 private:
  // AND with a NOT operand: the other operand's units, each kept when the
  // NOT admits it, so a frequent negated word costs one probe per unit.
  bool NextExcluding(const KxOccurrence*& out);
};
