/*
 * Collects connected cells by flood fill, starting a new piece at each unvisited cell that reaches
 * the threshold. Pieces therefore come in row-major order of their first cell, which is also the
 * front of each list.
 */
#include "inkpieces.h"

namespace fontgen {

std::vector<std::vector<std::size_t>> InkPieces(const std::vector<std::uint8_t>& values, int width, int rows,
                                                std::uint8_t least, bool corners) {
  std::vector<std::vector<std::size_t>> pieces;
  std::vector<bool> seen(values.size(), false);
  for (std::size_t start = 0; start < values.size(); ++start) {
    if (values[start] < least || seen[start]) continue;
    std::vector<std::size_t> cells{start}, stack{start};
    seen[start] = true;
    while (!stack.empty()) {
      const std::size_t at = stack.back();
      stack.pop_back();
      const int x = static_cast<int>(at % static_cast<std::size_t>(width));
      const int y = static_cast<int>(at / static_cast<std::size_t>(width));
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          // Column and row are checked before the index is formed: at width 5, a step right from x
          // = 4 in row 0 would otherwise land on index 5, the start of row 1.
          if ((!corners && dx != 0 && dy != 0) || nx < 0 || ny < 0 || nx >= width || ny >= rows) continue;
          const std::size_t k = static_cast<std::size_t>(ny * width + nx);
          if (values[k] < least || seen[k]) continue;
          // Marked when pushed, not when popped, so a cell reached from two neighbours is listed
          // once.
          seen[k] = true;
          cells.push_back(k);
          stack.push_back(k);
        }
    }
    pieces.push_back(std::move(cells));
  }
  return pieces;
}

}  // namespace fontgen
