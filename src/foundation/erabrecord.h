#pragma once
// The Erab record of a screen font: where its marks go over the glyphs
// they sit on. The font generator writes one record per font, and the font
// manager reads them: the width, then the height, of each code of the
// font's mark range (the ink of the mark, which its cell starts with);
// then, for each of the four placement classes, the x and then the y
// anchor of each of the 256 base codes.
#include <cstdint>
#include <span>

namespace foundation {

constexpr int kErabAnchorBytes = 4 * 2 * 256;

// Bytes of the record of a font whose mark range holds `marks` codes.
constexpr int ErabRecordSize(int marks) { return 2 * marks + kErabAnchorBytes; }

// Where a mark goes relative to its base glyph.
struct ErabPlacement {
  int markWidth = 0;
  int markHeight = 0;
  int markClass = 0;
  int anchorX = 0;
  int anchorY = 0;
};

// The placement of `markCode` over `baseCode` in class `markClass` (1, 3
// above; 2, 4 below): the mark's size from `markRecord`, whose font's mark
// range is markLow..markHigh, and the anchor from `baseRecord`, a record
// of `baseMarks` marks. Nothing is placed (class 0) where either record is
// short or the mark lies outside its range; a class outside 1-4 or a base
// outside 0-255 gives the size alone.
ErabPlacement ReadErabPlacement(std::span<const std::uint8_t> markRecord, int markLow, int markHigh,
                                std::span<const std::uint8_t> baseRecord, int baseMarks, int markClass, int markCode,
                                int baseCode, ErabPlacement start = {});

}  // namespace foundation
