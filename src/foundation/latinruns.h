#pragma once
// The Latin runs of a line of characters, as the glyph text conversion
// finds them (glyphtext.cpp), for code that draws a line in two faces.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace glyph {

// [begin, end) pairs from the start: a stretch of ASCII signs (with the
// Arabic decimal and thousands separators) that holds a Latin letter is one
// run from its first to its last letter or digit, with the brackets at its
// ends whose partners it holds. The rule reads a reversed line the same
// way, so a line may be given as it stands on the screen.
std::vector<std::pair<std::size_t, std::size_t>> LatinRuns(std::u32string_view line);

// The Latin runs of a line and its numbers outside them (digits joined by
// single separators: . , / : and the Arabic decimal and thousands signs),
// from the start: what right-to-left text keeps left to right.
struct TextRun {
  std::size_t begin, end;  // [begin, end)
  bool latin;              // a Latin run; else a number
};
std::vector<TextRun> LatinRunsAndNumbers(std::u32string_view line);

}  // namespace glyph
