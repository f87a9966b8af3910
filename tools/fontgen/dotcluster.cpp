/*
 * Tests whether rendered dots touch on a small pixel grid and finds new cells for those that do.
 * Both placing functions work from the mean of the dots' centres: one stamps a fixed pattern
 * there, the other scales each dot's offset from it until the pairwise touch test passes. An empty
 * result means that no placement was found, so a caller has to test for it. Nothing is kept
 * between calls.
 */
#include "dotcluster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fontgen {
namespace {

// Pixels at (3,3) and (4,4) give dx + dy = 2 and count as apart; if either dot had a second cell,
// the same corner contact would count as touching.
bool Touch(const Dot& a, const Dot& b, int width) {
  const bool pixels = a.cells.size() == 1 && b.cells.size() == 1;
  const auto w = static_cast<std::size_t>(width);
  for (std::size_t p : a.cells)
    for (std::size_t q : b.cells) {
      const int dx = std::abs(static_cast<int>(p % w) - static_cast<int>(q % w));
      const int dy = std::abs(static_cast<int>(p / w) - static_cast<int>(q / w));
      if (pixels ? dx + dy <= 1 : dx <= 1 && dy <= 1) return true;
    }
  return false;
}

}  // namespace

bool DotsApart(const std::vector<Dot>& dots, int width) {
  for (std::size_t i = 0; i < dots.size(); ++i)
    for (std::size_t j = i + 1; j < dots.size(); ++j)
      if (Touch(dots[i], dots[j], width)) return false;
  return true;
}

std::vector<std::size_t> CompactDots(const std::vector<Dot>& dots, int width, int rows) {
  if (dots.size() != 2 && dots.size() != 3) return {};
  double cx = 0, cy = 0;
  for (const Dot& d : dots) cx += d.x, cy += d.y;
  cx /= static_cast<double>(dots.size());
  cy /= static_cast<double>(dots.size());
  std::vector<std::pair<int, int>> at;  // offsets from the centre
  if (dots.size() == 2) {
    const bool across = std::abs(dots[0].x - dots[1].x) >= std::abs(dots[0].y - dots[1].y);
    at = across ? std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}} : std::vector<std::pair<int, int>>{{0, -1}, {0, 1}};
  } else {
    // The pair is the two dots nearest in height; the third stands apart.
    std::size_t odd = 0;
    double closest = 1e9;
    // Dot i is the one left out while the other two are compared; on a tie the earlier i stays.
    for (std::size_t i = 0; i < 3; ++i) {
      const Dot& a = dots[(i + 1) % 3];
      const Dot& b = dots[(i + 2) % 3];
      if (std::abs(a.y - b.y) < closest) closest = std::abs(a.y - b.y), odd = i;
    }
    const double pairY = (dots[(odd + 1) % 3].y + dots[(odd + 2) % 3].y) / 2;
    double spreadX = 0;
    for (const Dot& d : dots) spreadX = std::max(spreadX, std::abs(d.x - cx));
    // For dots at x 0, 4 and 8 the spread is 4, so an odd dot less than 2 pixels off the pair's
    // height still gives a row.
    if (std::abs(dots[odd].y - pairY) * 2 < spreadX)
      at = {{-2, 0}, {0, 0}, {2, 0}};
    else if (dots[odd].y < pairY)
      at = {{-1, 1}, {1, 1}, {0, 0}};
    else
      at = {{-1, 0}, {1, 0}, {0, 1}};
    // Rows centred on the dots' centre.
    if (at[2].second != 0 || at[0].second != 0) cy -= 0.5;
  }
  const int x0 = static_cast<int>(std::lround(cx)), y0 = static_cast<int>(std::lround(cy));
  std::vector<std::size_t> cells;
  for (const auto& [dx, dy] : at) {
    const int x = x0 + dx, y = y0 + dy;
    if (x < 0 || y < 0 || x >= width || y >= rows) return {};
    cells.push_back(static_cast<std::size_t>(y * width + x));
  }
  return cells;
}

std::vector<std::size_t> SpreadDots(const std::vector<Dot>& dots, int width, int rows, int reach) {
  double cx = 0, cy = 0;
  for (const Dot& d : dots) cx += d.x, cy += d.y;
  cx /= static_cast<double>(dots.size());
  cy /= static_cast<double>(dots.size());
  // Dots that share their centre never part: the steps end at the reach.
  for (int step = 0; step <= 8 * reach; ++step) {
    // Step 0 moves nothing, so a group already apart gets its own cells back. A dot 2 pixels from
    // the centre moves by 1 at step 1, as 0.5 rounds away from zero.
    const double factor = step * 0.25;
    std::vector<Dot> moved = dots;
    bool inside = true, within = true;
    for (Dot& d : moved) {
      const int dx = static_cast<int>(std::lround((d.x - cx) * factor));
      const int dy = static_cast<int>(std::lround((d.y - cy) * factor));
      if (std::abs(dx) > reach || std::abs(dy) > reach) within = false;
      for (std::size_t& cell : d.cells) {
        const int x = static_cast<int>(cell % static_cast<std::size_t>(width)) + dx;
        const int y = static_cast<int>(cell / static_cast<std::size_t>(width)) + dy;
        if (x < 0 || y < 0 || x >= width || y >= rows) inside = false;
        // A cell outside the grid gets a meaningless index here; the cleared flag drops the step
        // before the index is read.
        cell = static_cast<std::size_t>(y * width + x);
      }
    }
    if (!within) return {};
    if (!inside || !DotsApart(moved, width)) continue;
    std::vector<std::size_t> cells;
    for (const Dot& d : moved) cells.insert(cells.end(), d.cells.begin(), d.cells.end());
    return cells;
  }
  return {};
}

}  // namespace fontgen
