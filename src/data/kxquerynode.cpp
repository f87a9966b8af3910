#include "data/kxquerynode.h"

#include <algorithm>

KxQueryNode::~KxQueryNode() = default;

bool KxQueryNode::SeekNext(const KxOccurrence*& out, int32_t unit) {
  flags_ |= SeekPending;
  seek_ = unit;
  const bool ok = GetNext(out);
  flags_ &= ~SeekPending;
  return ok;
}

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

bool KxQueryNode::End() {
  exhausted_ = true;
  return false;
}

const KxRegion* KxQueryNode::FirstRegion(int32_t unit, bool first) {
  firstReg_ = first_ ? first_->GetHitRegion(unit, first) : nullptr;
  flags_ = (flags_ & ~(FirstHasRegion | FirstNoRegion)) | (firstReg_ ? FirstHasRegion : FirstNoRegion);
  return firstReg_;
}

const KxRegion* KxQueryNode::SecondRegion(int32_t unit, bool first) {
  secondReg_ = second_ ? second_->GetHitRegion(unit, first) : nullptr;
  flags_ = (flags_ & ~(SecondHasRegion | SecondNoRegion)) | (secondReg_ ? SecondHasRegion : SecondNoRegion);
  return secondReg_;
}

const KxRegion* KxQueryNode::NoRegion() {
  region_ = KxRegion::Empty();
  return nullptr;
}

const KxRegion* KxQueryNode::Return(const KxRegion& r) {
  region_ = r;
  return &region_;
}

void KxQueryNode::MarkRegion(KxBitSet& marks) {
  if ((flags_ & SecondHasRegion) && second_) second_->MarkRegion(marks);
  if ((flags_ & FirstHasRegion) && first_) first_->MarkRegion(marks);
}

void KxQueryNode::MarkUnit(int32_t unit, KxBitSet& marks) {
  marks.ClearAll();
  if (!GetHitRegion(unit, true)) return;
  do {
    MarkRegion(marks);
  } while (GetHitRegion(unit, false));
}

const KxRegion* KxQueryNode::EitherRegion(int32_t unit, bool first) {
  SecondRegion(unit, first);
  FirstRegion(unit, first);
  if (!secondReg_ && !firstReg_) return NoRegion();
  if (!firstReg_) return Return(*secondReg_);
  if (!secondReg_) return Return(*firstReg_);
  KxRegion r = KxRegion::Precedes(*secondReg_, *firstReg_) ? *secondReg_ : *firstReg_;
  r.Join(KxRegion::Precedes(*secondReg_, *firstReg_) ? *firstReg_ : *secondReg_);
  return Return(r);
}

bool KxQueryNode::GatherUnit(bool second, int32_t unit, std::vector<KxRegion>& out) {
  const KxOccurrence*& cur = second ? secondCur_ : firstCur_;
  auto consume = [&] { second ? ConsumeSecond() : ConsumeFirst(); };
  auto advance = [&] { return second ? AdvanceSecond(-1) : AdvanceFirst(-1); };
  out.clear();
  out.push_back(cur->region);
  consume();
  // A child that hands over the rest of the unit at once saves a call per
  // occurrence.
  (second ? second_ : first_)->AppendUnit(unit, out);
  bool more = advance();
  for (; more && cur->unit == unit; more = advance()) {
    out.push_back(cur->region);
    consume();
  }
  return more;
}

bool KxQueryNode::NextPair(const KxOccurrence*& out) {
  if (exhausted_) return false;
  const int32_t t = Target();
  if (pairAt_ < pairs_.size() && (t < 0 || out_.unit >= t)) {
    out_.region = pairs_[pairAt_++];
    out = &out_;
    return true;
  }
  bool s = AdvanceSecond(t);
  bool f = AdvanceFirst(t);
  while (s && f) {
    if (!Align()) break;
    const int32_t unit = secondCur_->unit;
    s = GatherUnit(true, unit, seconds_);
    f = GatherUnit(false, unit, firsts_);
    pairs_.clear();
    auto byFirst = [](const KxRegion& x, const KxRegion& y) {
      return x.first != y.first ? x.first < y.first : x.last < y.last;
    };
    if (!std::is_sorted(firsts_.begin(), firsts_.end(), byFirst)) std::sort(firsts_.begin(), firsts_.end(), byFirst);
    // Empty regions carry no position and pair with anything.
    const auto positioned =
        std::find_if(firsts_.begin(), firsts_.end(), [](const KxRegion& r) { return !r.IsEmpty(); });
    // Leaders whose last positions ascend have ascending windows: the
    // search for each window's start goes on from the previous one.
    const bool ascending = std::is_sorted(seconds_.begin(), seconds_.end(),
                                          [](const KxRegion& x, const KxRegion& y) { return x.last < y.last; });
    auto from = positioned;
    for (const KxRegion& a : seconds_) {
      for (auto b = firsts_.begin(); b != positioned; ++b) pairs_.push_back(a);
      if (a.IsEmpty()) {
        pairs_.insert(pairs_.end(), positioned, firsts_.end());
        continue;
      }
      const int32_t lo = a.last + windowLo_;
      const int32_t hi = windowHi_ == kOpenWindow ? kOpenWindow : a.last + windowHi_;
      auto b = from;
      if (ascending) {
        while (b != firsts_.end() && b->first < lo) ++b;
        from = b;
      } else {
        b = std::lower_bound(positioned, firsts_.end(), lo, [](const KxRegion& r, int32_t v) { return r.first < v; });
      }
      for (; b != firsts_.end() && b->first <= hi; ++b) {
        KxRegion r = a;
        r.Join(*b);
        pairs_.push_back(r);
      }
    }
    if (pairs_.empty()) continue;
    if (!std::is_sorted(pairs_.begin(), pairs_.end(), byFirst)) std::sort(pairs_.begin(), pairs_.end(), byFirst);
    pairs_.erase(
        std::unique(pairs_.begin(), pairs_.end(),
                    [](const KxRegion& x, const KxRegion& y) { return x.first == y.first && x.last == y.last; }),
        pairs_.end());
    out_.unit = unit;
    out_.region = pairs_[0];
    pairAt_ = 1;
    out = &out_;
    return true;
  }
  return End();
}
