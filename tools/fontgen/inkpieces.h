#pragma once
// The 8-connected pieces of a bitmap: the generator draws a letter's dots
// and hamza apart from its body by them, and checks by them that they stay
// apart.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fontgen {

// The pieces of the cells whose value is at least `least`, each as the list
// of its cells (row-major indexes into `values`, `width` columns). Cells
// that meet only at a corner belong to one piece unless `corners` is false.
std::vector<std::vector<std::size_t>> InkPieces(const std::vector<std::uint8_t>& values, int width, int rows,
                                                std::uint8_t least, bool corners = true);

}  // namespace fontgen
