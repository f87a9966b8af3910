#pragma once
// The diacritic placement data of one screen font: for each mark its size,
// and for each base glyph and placement class where a mark's centre and
// edge go. Anchors are found on the base glyph's own pixels, so a mark
// clears the letter it sits on.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/fonfile.h"

namespace fontgen {

// Record of the Erab files: n mark widths, n mark heights, then for classes
// 1..4 the anchor x and anchor y of each of the 256 base codes.
// `markClass[c]` is 1 or 3 for marks above, 2 or 4 for marks below.
std::vector<std::uint8_t> BuildErabRecord(const platform::FonStrike& strike, int markLow, int markHigh,
                                          const std::array<int, 256>& markClass);

}  // namespace fontgen
