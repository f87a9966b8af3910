#pragma once
// A node of a parsed query. Each node delivers its occurrences {unit, region}
// in ascending unit order; parents merge their children's streams by unit.
// A second walk inside one unit (GetHitRegion) gives the node's matches
// there, for marking hit words: the regions its stream delivers in that
// unit, each with the word positions it is made of.
//
// The operand written first in the query is the second child; the rest of
// the chain is the first child. NOT and FIRST have only a second child.

#include <cstdint>
#include <memory>
#include <span>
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
    // The parent reads the regions of this node's occurrences (it pairs or
    // checks positions); without it, one occurrence a unit will do.
    RegionsRead = 1024,
  };

  explicit KxQueryNode(Kind kind) : kind_(kind) {}
  virtual ~KxQueryNode();
  KxQueryNode(const KxQueryNode&) = delete;
  KxQueryNode& operator=(const KxQueryNode&) = delete;

  // The first (first set) or next match of the node inside the unit, or
  // none; a match without position information has the empty region. The
  // region stays valid until the node is asked again.
  virtual const KxRegion* GetHitRegion(int32_t unit, bool first);
  // The node's next unit at or after `target` (-1: the one after the last
  // it gave) with the regions of all its occurrences there, in the order
  // GetNext would give them; false at the end. A parent that pairs whole
  // units reads its operands this way only.
  virtual bool NextUnit(int32_t target, int32_t& unit, std::vector<KxRegion>& out);
  // Sets the bits of the word positions of the node's current match.
  virtual void MarkRegion(KxBitSet& marks);
  // Points out at the node's next occurrence; false at the end.
  virtual bool GetNext(const KxOccurrence*& out) = 0;

  // The next occurrence in a unit at or after the given one.
  bool SeekNext(const KxOccurrence*& out, int32_t unit);
  // Every unit at or after `from` in which the node has an occurrence, as
  // bits of `units` (sized to the unit count, clear), in place of reading
  // the stream: the node's stream is used up. Nodes over whole units
  // combine their operands' sets; others read their stream through.
  virtual void CollectUnits(int32_t from, KxBitSet& units);
  // About how many postings the node reads to find its occurrences.
  virtual int64_t GetCost() const;
  // Whether the node answers CollectUnits without reading its stream of
  // occurrences one by one.
  virtual bool CollectsWholeUnits() const { return false; }
  // Every hit position of the node in the unit.
  void MarkUnit(int32_t unit, KxBitSet& marks);

  void SetFirst(std::unique_ptr<KxQueryNode> n) { first_ = std::move(n); }
  void SetSecond(std::unique_ptr<KxQueryNode> n) { second_ = std::move(n); }
  std::unique_ptr<KxQueryNode> TakeFirst() { return std::move(first_); }
  std::unique_ptr<KxQueryNode> TakeSecond() { return std::move(second_); }
  KxQueryNode* GetFirst() const { return first_.get(); }
  KxQueryNode* GetSecond() const { return second_.get(); }
  Kind GetKind() const { return kind_; }
  bool HasFlag(Flag f) const { return (flags_ & f) != 0; }
  void SetRegionOrder() { flags_ |= RegionOrder; }
  void SetRegionsRead() { flags_ |= RegionsRead; }

 protected:
  // A node's matches in one unit, in the order its stream delivers them:
  // each a region and the word positions it is made of.
  class Matches {
   public:
    size_t Size() const { return list_.size(); }
    bool Empty() const { return list_.empty(); }
    const KxRegion& Region(size_t i) const { return list_[i].region; }
    std::span<const int32_t> Positions(size_t i) const {
      return std::span<const int32_t>(positions_).subspan(list_[i].from, list_[i].to - list_[i].from);
    }
    void Clear();
    void Add(const KxRegion& region, std::span<const int32_t> positions);
    void AddCopy(const Matches& from, size_t i) { Add(from.Region(i), from.Positions(i)); }
    // Match i of a, its region joined with match j of b's, made of both.
    void AddJoined(const Matches& a, size_t i, const Matches& b, size_t j);
    // Sorts by region and makes matches of one region one.
    void SortUnique();

   private:
    struct Match {
      KxRegion region;
      size_t from = 0, to = 0;
    };
    std::vector<Match> list_;
    std::vector<int32_t> positions_;
  };
  // This node's matches in a unit of its stream.
  virtual void CollectMatches(int32_t unit, Matches& out) = 0;
  // A child's matches in the unit, into out.
  static void ChildMatches(KxQueryNode* child, int32_t unit, Matches& out);
  // Both operands' units, when both collect them whole; false (nothing
  // read) otherwise.
  bool CollectOperands(int32_t from, KxBitSet& second, KxBitSet& first);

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
  // Brings both children to one unit by advancing the one behind; false
  // when that child's stream ends.
  bool Align();
  bool End();
  // The stream of ORDERED-AND and PHRASE: the two children's regions of one
  // unit are gathered and every pair whose follower begins inside the
  // window of the leader is delivered, so regions of any width and order
  // nest correctly.
  bool NextPair(const KxOccurrence*& out);
  // The pairs of the gathered unit when the follower's window is one
  // position and both operands' positions are distinct and ascending, into
  // pairs_ (sorted and distinct unless both orders pair); false (nothing
  // done) otherwise.
  bool PairAtOnePosition();
  // Appends the pairs of leaders a and followers b at one position apart
  // (both distinct and ascending) to pairs_.
  void MergeAtOnePosition(const std::vector<KxRegion>& a, const std::vector<KxRegion>& b);
  // Whether some leader of a has a follower of b inside its window, both
  // single distinct ascending positions: the first such pair, into found.
  bool FirstPair(const std::vector<KxRegion>& a, const std::vector<KxRegion>& b, KxRegion& found) const;
  bool DeliverPairs(int32_t unit, const KxOccurrence*& out);
  // The matches of ORDERED-AND and PHRASE in a unit: the same pairs, with
  // the positions of both operands.
  void CollectPairs(int32_t unit, Matches& out);
  // A follower of region s may begin at s.last + windowLo_ up to
  // s.last + windowHi_ (kOpenWindow: no limit).
  static constexpr int32_t kOpenWindow = INT32_MAX;
  int32_t windowLo_ = 1;
  int32_t windowHi_ = kOpenWindow;
  // Either operand may lead: the pairs of both orders, as an OR of the
  // phrase and its mirror would give them, each operand read once.
  bool eitherOrder_ = false;
  // Calls pair(i, j) for every leader i and follower j whose region begins
  // inside the leader's window (an empty region pairs with anything);
  // followers sorted by first, then last position.
  template <class Pair>
  void ForEachPair(std::span<const KxRegion> leaders, std::span<const KxRegion> followers, Pair pair) const;

  std::unique_ptr<KxQueryNode> first_, second_;
  bool exhausted_ = false;
  int32_t seek_ = 0;
  const KxOccurrence* firstCur_ = nullptr;
  const KxOccurrence* secondCur_ = nullptr;
  Kind kind_;
  uint32_t flags_ = 0;
  KxOccurrence out_;  // what the node delivered last

 private:
  std::vector<KxRegion> seconds_, firsts_, pairs_;
  size_t pairAt_ = 0;
  // The first occurrence of the next unit, read ahead by NextUnit.
  KxOccurrence ahead_;
  bool hasAhead_ = false;
  Matches matches_;  // of the unit being marked
  size_t matchAt_ = 0;
  KxRegion region_ = KxRegion::Empty();
};
