#pragma once
// One glyph entry of a laid-out line. x counts from the line's start edge:
// the right edge of the text area for right-to-left lines, the left edge
// for left-to-right ones. An entry ends where the next one starts; a line
// of n entries has a sentinel entry n whose x is the line's end.
#include <cstdint>

struct KxGlyphEntry {
  // Flag bits: marks standing before the entry, the gap past a figure, and
  // a blank's room before a word glued to a link's sign or to a mark.
  static constexpr std::uint8_t kMark = 1;
  static constexpr std::uint8_t kAnnotMark = 2;
  static constexpr std::uint8_t kWordGap = 4;
  static constexpr std::uint8_t kGap = 8;
  static constexpr std::uint8_t kBookmark = 16;

  std::uint8_t flags = 0;
  std::uint8_t diacritic1 = 0;  // first non-spacing mark drawn on the character (0 = none)
  std::uint8_t diacritic2 = 0;
  std::uint8_t character = 32;  // 32 in entries that hold none
  std::int16_t x = -1;
  std::int16_t stretch = -1;     // -1: takes no justification space; else the pixels it got
  std::int32_t textOffset = -1;  // where the entry's first item begins in the paragraph's text
};
