#include "edit/editor/unitdiff.h"

#include <algorithm>
#include <cstdint>

namespace edit {

namespace {

// Steps the search may take on one stretch (the units of its two texts
// times the edits looked through) before the stretch becomes one hunk.
constexpr std::int64_t kSearchBudget = std::int64_t{1} << 25;

class Differ {
 public:
  Differ(std::u32string_view a, std::u32string_view b) : a_(a), b_(b) {}

  std::vector<DiffHunk> Run() {
    Compare(0, a_.size(), 0, b_.size());
    return std::move(hunks_);
  }

 private:
  void Add(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    if (a0 == a1 && b0 == b1) return;
    if (!hunks_.empty() && hunks_.back().aEnd == a0 && hunks_.back().bEnd == b0) {
      hunks_.back().aEnd = a1;
      hunks_.back().bEnd = b1;
      return;
    }
    hunks_.push_back({a0, a1, b0, b1});
  }

  void Compare(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) ++a0, ++b0;
    while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) --a1, --b1;
    if (a0 == a1 || b0 == b1) {
      Add(a0, a1, b0, b1);
      return;
    }
    std::size_t x = 0, y = 0;
    // A split that leaves the whole stretch on one side would never end.
    if (!Split(a0, a1, b0, b1, x, y) || (x == 0 && y == 0) || (x == a1 - a0 && y == b1 - b0)) {
      Add(a0, a1, b0, b1);
      return;
    }
    Compare(a0, a0 + x, b0, b0 + y);
    Compare(a0 + x, a1, b0 + y, b1);
  }

  // A point (x, y) of a shortest edit path through the stretch, where the
  // paths searched from its start and from its end meet; false when the
  // search would go past the budget.
  bool Split(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, std::size_t& splitX,
             std::size_t& splitY) const {
    const auto n = static_cast<std::int64_t>(a1 - a0), m = static_cast<std::int64_t>(b1 - b0);
    const std::int64_t most =
        std::min<std::int64_t>((n + m + 1) / 2, std::max<std::int64_t>(64, kSearchBudget / (n + m)));
    const std::int64_t width = 2 * most + 2, offset = most + 1;
    // Furthest x reached on each diagonal (x - y), from the start and from
    // the end (counted from the end); -1 not yet reached.
    std::vector<std::int64_t> forward(static_cast<std::size_t>(width), -1), backward(forward);
    auto at = [&](std::vector<std::int64_t>& v, std::int64_t k) -> std::int64_t& {
      return v[static_cast<std::size_t>(offset + k)];
    };
    at(forward, 1) = 0;
    at(backward, 1) = 0;
    const std::int64_t delta = n - m;
    const bool odd = delta % 2 != 0;
    // Diagonals that ran off the grid are not searched again.
    std::int64_t forwardStart = 0, forwardEnd = 0, backwardStart = 0, backwardEnd = 0;
    for (std::int64_t d = 0; d < most; ++d) {
      for (std::int64_t k = -d + forwardStart; k <= d - forwardEnd; k += 2) {
        std::int64_t x = k == -d || (k != d && at(forward, k - 1) < at(forward, k + 1)) ? at(forward, k + 1)
                                                                                        : at(forward, k - 1) + 1;
        std::int64_t y = x - k;
        while (x < n && y < m && a_[a0 + static_cast<std::size_t>(x)] == b_[b0 + static_cast<std::size_t>(y)]) ++x, ++y;
        at(forward, k) = x;
        if (x > n) {
          forwardEnd += 2;
        } else if (y > m) {
          forwardStart += 2;
        } else if (odd) {
          const std::int64_t c = delta - k;
          if (c > -most - 1 && c < most + 1 && at(backward, c) >= 0 && x >= n - at(backward, c)) {
            splitX = static_cast<std::size_t>(x);
            splitY = static_cast<std::size_t>(y);
            return true;
          }
        }
      }
      for (std::int64_t c = -d + backwardStart; c <= d - backwardEnd; c += 2) {
        std::int64_t x = c == -d || (c != d && at(backward, c - 1) < at(backward, c + 1)) ? at(backward, c + 1)
                                                                                          : at(backward, c - 1) + 1;
        std::int64_t y = x - c;
        while (x < n && y < m && a_[a1 - 1 - static_cast<std::size_t>(x)] == b_[b1 - 1 - static_cast<std::size_t>(y)])
          ++x, ++y;
        at(backward, c) = x;
        if (x > n) {
          backwardEnd += 2;
        } else if (y > m) {
          backwardStart += 2;
        } else if (!odd) {
          const std::int64_t k = delta - c;
          if (k > -most - 1 && k < most + 1 && at(forward, k) >= 0) {
            const std::int64_t fx = at(forward, k);
            if (fx >= n - x) {
              splitX = static_cast<std::size_t>(fx);
              splitY = static_cast<std::size_t>(fx - k);
              return true;
            }
          }
        }
      }
    }
    return false;
  }

  std::u32string_view a_, b_;
  std::vector<DiffHunk> hunks_;
};

}  // namespace

std::vector<DiffHunk> DiffUnits(std::u32string_view a, std::u32string_view b) { return Differ(a, b).Run(); }

}  // namespace edit
