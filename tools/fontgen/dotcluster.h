#pragma once
// The dots of one letter at a small size: three dots that the face draws
// apart may come out as one blob (پ read as ب). The generator moves them
// apart from their common centre, each keeping its shape, until no two
// touch, so that the group keeps its arrangement (∴ or ∵) and its count.
#include <cstddef>
#include <vector>

namespace fontgen {

// One dot (or other small part) rendered on a grid of `width` columns: its
// ink cells (row-major indexes) and its centre in pixels.
struct Dot {
  std::vector<std::size_t> cells;
  double x = 0, y = 0;
};

// Whether no two dots touch: single pixels may meet at a corner (the
// smallest ∴ is drawn so), larger dots keep a clear pixel between them.
bool DotsApart(const std::vector<Dot>& dots, int width);

// Two or three dots of a pixel each, set in the closest pattern that keeps
// them apart and their arrangement: two side by side (#.#) or one over the
// other, three as a pair with the third centred a row above or below it
// (∴, ∵) or three in a row. Centred on the dots' centre; empty for other
// counts or when the pattern leaves the grid.
std::vector<std::size_t> CompactDots(const std::vector<Dot>& dots, int width, int rows);

// The cells of the dots, moved apart from the group's centre in steps of a
// quarter of their distance from it, at most `reach` pixels each, until no
// two touch (the dots as they are when they already stand apart). Empty
// when they cannot be set apart inside the grid of `width` x `rows`.
std::vector<std::size_t> SpreadDots(const std::vector<Dot>& dots, int width, int rows, int reach);

}  // namespace fontgen
