#pragma once
// A node of a parsed query. Each node delivers its occurrences {unit, region}
// in ascending unit order; parents merge their children's streams by unit.
// A second walk inside one unit (GetHitRegion) finds the regions where the
// node matches there, for marking hit words.
//
// The operand written first in the query is the second child; the rest of
// the chain is the first child. NOT and FIRST have only a second child.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/kxbitset.h"
#include "data/kxoccurrence.h"

class KxQueryNode {
 public:
  enum Kind : uint8_t { Or, XOr, And, OrderedAnd, Phrase, Not, First, Terminal };
  enum Flag : uint32_t {
    RegionOrder = 1,
    FirstValid = 2,
    SecondValid = 4,
    SeekPending = 8,
    FirstEnded = 16,
    SecondEnded = 32,
    FirstHasRegion = 64,
    SecondHasRegion = 128,
    FirstNoRegion = 256,
    SecondNoRegion = 512,
  };

  explicit KxQueryNode(Kind kind) : kind_(kind) {}
  virtual ~KxQueryNode();
  KxQueryNode(const KxQueryNode&) = delete;
  KxQueryNode& operator=(const KxQueryNode&) = delete;

  // The first (first set) or next match of the node inside the unit, or
  // none. The region stays valid until the node is asked again.
  virtual const KxRegion* GetHitRegion(int32_t unit, bool first) = 0;
  // Appends the regions of the node's further occurrences in the unit it
  // just delivered from, as GetNext would give them. A node that cannot
  // leaves them to be read with GetNext.
  virtual void AppendUnit(int32_t, std::vector<KxRegion>&) {}
  // Sets the bits of the word positions of the node's current match.
  virtual void MarkRegion(KxBitSet& marks);
  // Points out at the node's next occurrence; false at the end.
  virtual bool GetNext(const KxOccurrence*& out) = 0;

  // The next occurrence in a unit at or after the given one.
  bool SeekNext(const KxOccurrence*& out, int32_t unit);
  // Every hit position of the node in the unit.
  void MarkUnit(int32_t unit, KxBitSet& marks);

  void SetFirst(std::unique_ptr<KxQueryNode> n) { first_ = std::move(n); }
  void SetSecond(std::unique_ptr<KxQueryNode> n) { second_ = std::move(n); }
  KxQueryNode* GetFirst() const { return first_.get(); }
  KxQueryNode* GetSecond() const { return second_.get(); }
  Kind GetKind() const { return kind_; }
  bool HasFlag(Flag f) const { return (flags_ & f) != 0; }
  void SetRegionOrder() { flags_ |= RegionOrder; }

 protected:
  int32_t Target() const { return (flags_ & SeekPending) ? seek_ : -1; }
  // A current occurrence below the target counts as consumed: a seek
  // promises nothing before its unit.
  bool AdvanceFirst(int32_t target) {
    if ((flags_ & FirstValid) && (target < 0 || firstCur_->unit >= target)) return true;
    return (flags_ & FirstEnded) ? false : ReadFirst(target);
  }
  bool AdvanceSecond(int32_t target) {
    if ((flags_ & SecondValid) && (target < 0 || secondCur_->unit >= target)) return true;
    return (flags_ & SecondEnded) ? false : ReadSecond(target);
  }
  bool ReadFirst(int32_t target);
  bool ReadSecond(int32_t target);
  void ConsumeFirst() { flags_ &= ~FirstValid; }
  void ConsumeSecond() { flags_ &= ~SecondValid; }
  const KxRegion* FirstRegion(int32_t unit, bool first);
  const KxRegion* SecondRegion(int32_t unit, bool first);
  // Brings both children to one unit by advancing the one behind; false
  // when that child's stream ends.
  bool Align();
  bool End();
  const KxRegion* NoRegion();
  const KxRegion* Return(const KxRegion& r);
  // The stream of ORDERED-AND and PHRASE: the two children's regions of one
  // unit are gathered and every pair whose follower begins inside the
  // window of the leader is delivered, so regions of any width and order
  // nest correctly.
  bool NextPair(const KxOccurrence*& out);
  // The regions of one child's occurrences in the unit, its current one
  // first, into out; false when the child's stream has ended.
  bool GatherUnit(bool second, int32_t unit, std::vector<KxRegion>& out);
  // A follower of region s may begin at s.last + windowLo_ up to
  // s.last + windowHi_ (kOpenWindow: no limit).
  static constexpr int32_t kOpenWindow = INT32_MAX;
  int32_t windowLo_ = 1;
  int32_t windowHi_ = kOpenWindow;
  // The region walk of OR, XOR and AND: every match of either child.
  const KxRegion* EitherRegion(int32_t unit, bool first);

  std::unique_ptr<KxQueryNode> first_, second_;
  bool exhausted_ = false;
  int32_t seek_ = 0;
  const KxOccurrence* firstCur_ = nullptr;
  const KxOccurrence* secondCur_ = nullptr;
  const KxRegion* firstReg_ = nullptr;
  const KxRegion* secondReg_ = nullptr;
  Kind kind_;
  KxRegion region_ = KxRegion::Empty();
  uint32_t flags_ = 0;
  KxOccurrence out_;  // what the node delivered last

 private:
  std::vector<KxRegion> seconds_, firsts_, pairs_;
  size_t pairAt_ = 0;
};
