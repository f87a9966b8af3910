/*
 * Holds what the query nodes share: cursors over two operands, pairing by word distance, and the
 * reading of matches within a unit. Data takes two paths. GetNext and SeekNext stream occurrences
 * upward by unit, and NextPair gathers a whole unit from each child through NextUnit.
 * CollectMatches works on one given unit and keeps the word positions, which GetHitRegion steps
 * through and MarkRegion marks. In a pair the second operand leads and the first follows, within
 * the window from windowLo_ to windowHi_.
 */
#include "data/kxquerynode.h"

#include <algorithm>

KxQueryNode::~KxQueryNode() = default;

namespace {

// Single positions, distinct and ascending (as a word's in a unit).
bool Points(const std::vector<KxRegion>& v) {
  if (v.empty() || v[0].IsEmpty()) return false;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].first != v[i].last || (i > 0 && v[i].first <= v[i - 1].first)) return false;
  return true;
}

}  // namespace

// Calls pair(i, j) for each follower that starts inside the window behind leader i's last
// position. The followers must be sorted by first position with the empty regions in front; the
// leaders may come in any order.
template <class Pair>
void KxQueryNode::ForEachPair(std::span<const KxRegion> leaders, std::span<const KxRegion> followers, Pair pair) const {
  // Empty regions carry no position and pair with anything.
  const size_t positioned =
      size_t(std::find_if(followers.begin(), followers.end(), [](const KxRegion& r) { return !r.IsEmpty(); }) -
             followers.begin());
  // Leaders whose last positions ascend have ascending windows: the
  // search for each window's start goes on from the previous one.
  const bool ascending = std::is_sorted(leaders.begin(), leaders.end(),
                                        [](const KxRegion& x, const KxRegion& y) { return x.last < y.last; });
  size_t from = positioned;
  for (size_t i = 0; i < leaders.size(); ++i) {
    const KxRegion& a = leaders[i];
    for (size_t j = 0; j < positioned; ++j) pair(i, j);
    if (a.IsEmpty()) {
      for (size_t j = positioned; j < followers.size(); ++j) pair(i, j);
      continue;
    }
    // For distance 2, direction -1, the window is 1 to 3: a leader ending at 4 takes followers
    // starting at 5 to 7.
    const int32_t lo = a.last + windowLo_;
    const int32_t hi = windowHi_ == kOpenWindow ? kOpenWindow : a.last + windowHi_;
    size_t j = from;
    if (ascending) {
      while (j < followers.size() && followers[j].first < lo) ++j;
      // Only the window's start is kept, not its end, because the windows of neighbouring leaders
      // can overlap.
      from = j;
    } else {
      // An unordered leader may need followers that an earlier one has passed, so the search
      // starts afresh.
      j = size_t(std::lower_bound(followers.begin() + std::ptrdiff_t(positioned), followers.end(), lo,
                                  [](const KxRegion& r, int32_t v) { return r.first < v; }) -
                 followers.begin());
    }
    for (; j < followers.size() && followers[j].first <= hi; ++j) pair(i, j);
  }
}

// The target goes to GetNext through seek_ and the flag, so one GetNext serves both for reading on
// and for seeking.
bool KxQueryNode::SeekNext(const KxOccurrence*& out, int32_t unit) {
  flags_ |= SeekPending;
  seek_ = unit;
  const bool ok = GetNext(out);
  // Cleared after a failure too, or the next plain GetNext would still see a target.
  flags_ &= ~SeekPending;
  return ok;
}

// A negative target reads the next occurrence, any other seeks; a failure replaces the valid flag
// with the ended one.
bool KxQueryNode::ReadFirst(int32_t target) {
  const bool ok = target < 0 ? first_->GetNext(firstCur_) : first_->SeekNext(firstCur_, target);
  flags_ = ok ? (flags_ | FirstValid) : ((flags_ & ~FirstValid) | FirstEnded);
  return ok;
}

bool KxQueryNode::ReadSecond(int32_t target) {
  const bool ok = target < 0 ? second_->GetNext(secondCur_) : second_->SeekNext(secondCur_, target);
  flags_ = ok ? (flags_ | SecondValid) : ((flags_ & ~SecondValid) | SecondEnded);
  return ok;
}

// Both cursors must hold an occurrence on entry. With the second at unit 3 and the first at 9, the
// second is sought to 9; if it lands on 12, the first is sought to 12.
bool KxQueryNode::Align() {
  while (secondCur_->unit != firstCur_->unit) {
    if (secondCur_->unit < firstCur_->unit) {
      ConsumeSecond();
      if (!AdvanceSecond(firstCur_->unit)) return false;
    } else {
      ConsumeFirst();
      if (!AdvanceFirst(secondCur_->unit)) return false;
    }
  }
  return true;
}

// Gives false so that a GetNext can end with one return statement.
bool KxQueryNode::End() {
  exhausted_ = true;
  return false;
}

void KxQueryNode::Matches::Clear() {
  list_.clear();
  positions_.clear();
}

// All matches share one position vector and hold index ranges into it, which stay valid when the
// vector grows.
void KxQueryNode::Matches::Add(const KxRegion& region, std::span<const int32_t> positions) {
  const size_t from = positions_.size();
  positions_.insert(positions_.end(), positions.begin(), positions.end());
  list_.push_back(Match{region, from, positions_.size()});
}

// The address tells which index belongs to which list, so a and b must be different objects.
// Neither may be this one, since the insert could move the storage being copied from.
void KxQueryNode::Matches::AddJoined(const Matches& a, size_t i, const Matches& b, size_t j) {
  KxRegion region = a.Region(i);
  region.Join(b.Region(j));
  const size_t from = positions_.size();
  for (const Matches* m : {&a, &b}) {
    const std::span<const int32_t> p = m->Positions(m == &a ? i : j);
    positions_.insert(positions_.end(), p.begin(), p.end());
  }
  list_.push_back(Match{region, from, positions_.size()});
}

// Matches with equal regions become one: 3 to 8 by way of positions 3, 5, 8 and again by 3, 6, 8
// gives a single match with 3, 5, 6, 8.
void KxQueryNode::Matches::SortUnique() {
  auto byRegion = [](const Match& x, const Match& y) {
    return x.region.first != y.region.first ? x.region.first < y.region.first : x.region.last < y.region.last;
  };
  auto same = [](const Match& x, const Match& y) {
    return x.region.first == y.region.first && x.region.last == y.region.last;
  };
  if (!std::is_sorted(list_.begin(), list_.end(), byRegion)) std::stable_sort(list_.begin(), list_.end(), byRegion);
  if (std::adjacent_find(list_.begin(), list_.end(), same) == list_.end()) return;
  // One match a region, made of the positions of every pair that gave it.
  std::vector<Match> list;
  // Built anew because the ranges of equal matches need not lie side by side in the old vector.
  std::vector<int32_t> positions;
  for (size_t i = 0; i < list_.size();) {
    const size_t from = positions.size();
    size_t k = i;
    for (; k < list_.size() && same(list_[k], list_[i]); ++k)
      positions.insert(positions.end(), positions_.begin() + std::ptrdiff_t(list_[k].from),
                       positions_.begin() + std::ptrdiff_t(list_[k].to));
    // Only the tail belongs to this group; the ranges before it are finished.
    std::sort(positions.begin() + std::ptrdiff_t(from), positions.end());
    positions.erase(std::unique(positions.begin() + std::ptrdiff_t(from), positions.end()), positions.end());
    list.push_back(Match{list_[i].region, from, positions.size()});
    i = k;
  }
  list_ = std::move(list);
  positions_ = std::move(positions);
}

void KxQueryNode::ChildMatches(KxQueryNode* child, int32_t unit, Matches& out) {
  out.Clear();
  if (child) child->CollectMatches(unit, out);
}

// The first call collects all matches of the unit, later ones step through them. The result points
// to region_ and is overwritten by the next call.
const KxRegion* KxQueryNode::GetHitRegion(int32_t unit, bool first) {
  if (first) {
    ChildMatches(this, unit, matches_);
    matchAt_ = 0;
  }
  if (matchAt_ >= matches_.Size()) {
    region_ = KxRegion::Empty();
    return nullptr;
  }
  region_ = matches_.Region(matchAt_++);
  return &region_;
}

void KxQueryNode::MarkRegion(KxBitSet& marks) {
  // matchAt_ stands one past the region handed out last, so 0 means there is none to mark.
  if (matchAt_ == 0 || matchAt_ > matches_.Size()) return;
  for (const int32_t p : matches_.Positions(matchAt_ - 1))
    if (p >= 0 && uint32_t(p) < marks.GetSize()) marks.Set(uint32_t(p), true);
}

// Fallback for nodes without a quicker way: it uses up the stream and only adds bits, so a unit
// with several occurrences sets the same one again.
void KxQueryNode::CollectUnits(int32_t from, KxBitSet& units) {
  const KxOccurrence* o = nullptr;
  for (bool more = SeekNext(o, from); more; more = GetNext(o)) units.Set(uint32_t(o->unit), true);
}

int64_t KxQueryNode::GetCost() const { return (first_ ? first_->GetCost() : 0) + (second_ ? second_->GetCost() : 0); }

// Both operands are asked before either is read: on false the streams are untouched and the caller
// can still read them itself.
bool KxQueryNode::CollectOperands(int32_t from, KxBitSet& second, KxBitSet& first) {
  if (!second_->CollectsWholeUnits() || !first_->CollectsWholeUnits()) return false;
  second_->CollectUnits(from, second);
  first_->CollectUnits(from, first);
  return true;
}

void KxQueryNode::MarkUnit(int32_t unit, KxBitSet& marks) {
  marks.ClearAll();
  if (!GetHitRegion(unit, true)) return;
  do {
    MarkRegion(marks);
  } while (GetHitRegion(unit, false));
}

// Gathers all regions of one unit. The end of a unit shows only in the first occurrence of the
// next, which waits in ahead_; a node read this way must not be read by GetNext as well, or that
// occurrence is missed.
bool KxQueryNode::NextUnit(int32_t target, int32_t& unit, std::vector<KxRegion>& out) {
  const KxOccurrence* o = nullptr;
  // A waiting occurrence before the target is of no use and gives way to a seek.
  if (hasAhead_ && (target < 0 || ahead_.unit >= target)) {
    o = &ahead_;
  } else if (!(target < 0 ? GetNext(o) : SeekNext(o, target))) {
    hasAhead_ = false;
    return false;
  }
  // Unit and region are copied before reading on, since o may point to ahead_, which the loop
  // overwrites.
  unit = o->unit;
  out.clear();
  out.push_back(o->region);
  hasAhead_ = false;
  while (GetNext(o)) {
    if (o->unit != unit) {
      ahead_ = *o;
      hasAhead_ = true;
      break;
    }
    out.push_back(o->region);
  }
  // Also reached when the stream ended within this unit; the next call then relies on GetNext
  // failing again.
  return true;
}

bool KxQueryNode::NextPair(const KxOccurrence*& out) {
  if (exhausted_) return false;
  const int32_t t = Target();
  // Pairs left from the current unit go out first, unless the target lies beyond it.
  if (pairAt_ < pairs_.size() && (t < 0 || out_.unit >= t)) {
    out_.region = pairs_[pairAt_++];
    out = &out_;
    return true;
  }
  // Both operands' next units, brought together by seeking the one behind.
  int32_t s = -1, f = -1;
  if (!second_->NextUnit(t, s, seconds_) || !first_->NextUnit(t, f, firsts_)) return End();
  auto byFirst = [](const KxRegion& x, const KxRegion& y) {
    return x.first != y.first ? x.first < y.first : x.last < y.last;
  };
  for (;;) {
    while (s != f) {
      const bool ok = s < f ? second_->NextUnit(f, s, seconds_) : first_->NextUnit(s, f, firsts_);
      if (!ok) return End();
    }
    pairs_.clear();
    // Where no parent reads the regions, a unit with one pair is a hit: the
    // first pair found will do, without the others.
    KxRegion any;
    if (!(flags_ & RegionsRead) && Points(seconds_) && Points(firsts_)) {
      if (FirstPair(seconds_, firsts_, any) || (eitherOrder_ && FirstPair(firsts_, seconds_, any))) {
        pairs_.push_back(any);
        return DeliverPairs(s, out);
      }
    } else if (PairAtOnePosition()) {
      if (!pairs_.empty()) {
        // One merge gives sorted, distinct pairs that can go out at once; two merges stand one
        // after the other and need the sort below.
        if (!eitherOrder_) return DeliverPairs(s, out);
        break;
      }
    } else {
      // ForEachPair needs its followers in this order.
      if (!std::is_sorted(firsts_.begin(), firsts_.end(), byFirst)) std::sort(firsts_.begin(), firsts_.end(), byFirst);
      ForEachPair(seconds_, firsts_, [&](size_t i, size_t j) {
        KxRegion r = seconds_[i];
        r.Join(firsts_[j]);
        pairs_.push_back(r);
      });
      if (eitherOrder_) {
        if (!std::is_sorted(seconds_.begin(), seconds_.end(), byFirst))
          std::sort(seconds_.begin(), seconds_.end(), byFirst);
        ForEachPair(firsts_, seconds_, [&](size_t i, size_t j) {
          KxRegion r = firsts_[i];
          r.Join(seconds_[j]);
          pairs_.push_back(r);
        });
      }
      if (!pairs_.empty()) break;
    }
    // The units agreed but held no pair, so both operands move on.
    if (!second_->NextUnit(-1, s, seconds_) || !first_->NextUnit(-1, f, firsts_)) return End();
  }
  if (!std::is_sorted(pairs_.begin(), pairs_.end(), byFirst)) std::sort(pairs_.begin(), pairs_.end(), byFirst);
  // Different operand pairs can join into the same region, which is delivered once.
  pairs_.erase(std::unique(pairs_.begin(), pairs_.end(),
                           [](const KxRegion& x, const KxRegion& y) { return x.first == y.first && x.last == y.last; }),
               pairs_.end());
  return DeliverPairs(s, out);
}

// Both lists must ascend, since j never goes back. The sums are 64-bit so that a large position
// cannot overflow.
bool KxQueryNode::FirstPair(const std::vector<KxRegion>& a, const std::vector<KxRegion>& b, KxRegion& found) const {
  size_t j = 0;
  for (const KxRegion& x : a) {
    const int64_t lo = int64_t(x.last) + windowLo_;
    const int64_t hi = windowHi_ == kOpenWindow ? INT64_MAX : int64_t(x.last) + windowHi_;
    while (j < b.size() && b[j].first < lo) ++j;
    // Later leaders have later windows, so no follower is left for them either.
    if (j == b.size()) return false;
    if (b[j].first <= hi) {
      found = KxRegion(x.first, b[j].last);
      return true;
    }
  }
  return false;
}

// pairs_ must not be empty. The first pair goes out here, so NextPair goes on from index 1.
bool KxQueryNode::DeliverPairs(int32_t unit, const KxOccurrence*& out) {
  out_.unit = unit;
  out_.region = pairs_[0];
  pairAt_ = 1;
  out = &out_;
  return true;
}

// False means the method does not apply and pairs_ is unchanged; true means every pair was found,
// which may be none.
bool KxQueryNode::PairAtOnePosition() {
  // Only a window of one position over distinct ascending positions on
  // both sides (as single words give them).
  if (windowLo_ != windowHi_ || seconds_.empty() || firsts_.empty() || seconds_[0].IsEmpty() || firsts_[0].IsEmpty())
    return false;
  // Leaders ascend by last position, followers by first; in both orders
  // each side is both.
  auto ascending = [](const std::vector<KxRegion>& v, bool byLast) {
    // Equal positions are refused too: the merge steps past both sides where they meet and would
    // lose the second pair.
    for (size_t i = 1; i < v.size(); ++i)
      if ((byLast ? v[i].last <= v[i - 1].last : v[i].first <= v[i - 1].first)) return false;
    return true;
  };
  if (!ascending(seconds_, true) || !ascending(firsts_, false)) return false;
  if (eitherOrder_ && (!ascending(seconds_, false) || !ascending(firsts_, true))) return false;
  MergeAtOnePosition(seconds_, firsts_);
  if (eitherOrder_) MergeAtOnePosition(firsts_, seconds_);
  return true;
}

void KxQueryNode::MergeAtOnePosition(const std::vector<KxRegion>& leaders, const std::vector<KxRegion>& followers) {
  // The pairs are where the two sequences meet, found without a branch
  // that goes either way on each step; they come out sorted and distinct.
  const KxRegion* a = leaders.data();
  const KxRegion* b = followers.data();
  const size_t n = leaders.size(), m = followers.size();
  const int64_t k = windowLo_;
  for (size_t i = 0, j = 0; i < n && j < m;) {
    // With k = 1, leaders ending at 2, 5, 9 and followers starting at 3, 7, 10 meet at 3 and 10,
    // giving 2 to 3 and 9 to 10 for single words.
    const int64_t x = int64_t(a[i].last) + k, y = b[j].first;
    if (x == y) pairs_.push_back(KxRegion(a[i].first, b[j].last));
    // Where they meet both comparisons hold and both sides move; otherwise only the smaller does.
    i += x <= y;
    j += y <= x;
  }
}

// Pairs as NextPair does, but for one given unit and with the word positions behind each region.
void KxQueryNode::CollectPairs(int32_t unit, Matches& out) {
  Matches seconds, firsts;
  ChildMatches(second_.get(), unit, seconds);
  ChildMatches(first_.get(), unit, firsts);
  if (seconds.Empty() || firsts.Empty()) return;
  auto pair = [&](const Matches& leaders, const Matches& followers) {
    std::vector<KxRegion> leading(leaders.Size());
    for (size_t i = 0; i < leaders.Size(); ++i) leading[i] = leaders.Region(i);
    // The followers are sorted through indices, so that order[j] still leads to the positions of
    // the match in its own list.
    std::vector<size_t> order(followers.Size());
    for (size_t j = 0; j < order.size(); ++j) order[j] = j;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
      const KxRegion &a = followers.Region(x), &b = followers.Region(y);
      return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
    std::vector<KxRegion> following(order.size());
    for (size_t j = 0; j < order.size(); ++j) following[j] = followers.Region(order[j]);
    ForEachPair(leading, following, [&](size_t i, size_t j) { out.AddJoined(leaders, i, followers, order[j]); });
  };
  pair(seconds, firsts);
  if (eitherOrder_) pair(firsts, seconds);
  // Puts the pairs of both passes in region order and merges those with the same region.
  out.SortUnique();
}
