#pragma once
// The Latin runs of a line of characters, as the glyph text conversion
// finds them (glyphtext.cpp), for code that draws a line in two faces.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace glyph {

// The order a line is given in: reading order, where a Latin run reads left
// to right as it stands, or the order right-to-left text keeps it in, every
// run reversed (storage text, the screen's glyphs, a line as it stands on the
// screen from the right). The rule tells them apart by the brackets a run
// leaves open, which the bracket after it closes in reading order.
enum class LineOrder : std::uint8_t { Reading, RightToLeft };

// [begin, end) pairs from the start: a stretch of ASCII signs (with the
// Arabic decimal and thousands separators) that holds a Latin letter is one
// run from its first to its last letter or digit, with the brackets that
// belong to it: those that close what it leaves open (or open what it
// closes), else, when it leaves none open, those around it in pairs. A run
// turned round is found again in the other order, so turning the runs of a
// line twice gives it back.
std::vector<std::pair<std::size_t, std::size_t>> LatinRuns(std::u32string_view line, LineOrder order);

// The Latin runs of a line and its numbers outside them (digits joined by
// single separators: . , / : and the Arabic decimal and thousands signs),
// from the start: what right-to-left text keeps left to right.
struct TextRun {
  std::size_t begin, end;  // [begin, end)
  bool latin;              // a Latin run; else a number
};
std::vector<TextRun> LatinRunsAndNumbers(std::u32string_view line, LineOrder order);

}  // namespace glyph
