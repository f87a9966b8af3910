/*
 * Looks up a mark's size in one record and its anchor in another, checking the record's length
 * before each read. Fields it does not reach keep their values from start.
 */
#include "foundation/erabrecord.h"

#include <algorithm>

namespace foundation {

ErabPlacement ReadErabPlacement(std::span<const std::uint8_t> markRecord, int markLow, int markHigh,
                                std::span<const std::uint8_t> baseRecord, int baseMarks, int markClass, int markCode,
                                int baseCode, ErabPlacement start) {
  ErabPlacement out = start;
  out.markClass = markClass;
  const int n = markHigh - markLow + 1;
  if (n <= 0 || markRecord.size() < static_cast<std::size_t>(2 * n) || markCode < markLow || markCode > markHigh) {
    out.markClass = 0;
    return out;
  }
  out.markWidth = markRecord[static_cast<std::size_t>(markCode - markLow)];
  out.markHeight = markRecord[static_cast<std::size_t>(n + markCode - markLow)];
  if (markClass < 1 || markClass > 4 || baseCode < 0 || baseCode > 255) return out;
  // Each class takes 512 bytes after the sizes, x before y: with 10 marks, class 2 and base 65 put
  // x at 20 + 512 + 65 = 597 and y at 853.
  const std::size_t at = static_cast<std::size_t>(2 * std::max(0, baseMarks) + 512 * (markClass - 1) + baseCode);
  if (baseMarks < 0 || baseRecord.size() < at + 256 + 1) {
    out.markClass = 0;
    return out;
  }
  out.anchorX = baseRecord[at];
  out.anchorY = baseRecord[at + 256];
  return out;
}

}  // namespace foundation
