/*
 * Widens the cells of letters with a free left side until their ink stands a wanted gap from
 * whatever unjoined letter follows. UnjoinedGap derives that gap from the face; NextLetterMargins
 * folds the right margins of the possible followers into one worst case per row; MissingGap holds
 * a single cell against it, and KeepUnjoinedApart adds the columns found. The worst case is taken
 * once, before a cell changes, and stays true because new columns go in on the left, which leaves
 * right margins as they were.
 */
#include "unjoinedgap.h"

#include <algorithm>
#include <climits>

namespace fontgen {
namespace {

// A quarter of the int range, so that two of these can be added without overflow. As the starting
// width it loses to any real margin, while an empty row, being equal, does not replace it.
constexpr int kNoInk = INT_MAX / 4;

// Null when the strike has no cell for the code: with firstChar 32, code 40 is index 8 and code 31
// has none.
const platform::FonGlyph* Cell(const platform::FonStrike& strike, int code) {
  const int at = code - strike.firstChar;
  return at < 0 || at >= static_cast<int>(strike.glyphs.size()) ? nullptr
                                                                : &strike.glyphs[static_cast<std::size_t>(at)];
}

// Per row, the blank columns between a cell's ink and its left (or right)
// edge; kNoInk for an empty row.
std::vector<int> RowMargins(const platform::FonGlyph& cell, int rows, bool fromLeft) {
  std::vector<int> margin(static_cast<std::size_t>(rows), kNoInk);
  for (int y = 0; y < rows; ++y)
    for (int i = 0; i < cell.width; ++i) {
      const int x = fromLeft ? i : cell.width - 1 - i;
      if (cell.pixels[static_cast<std::size_t>(y * cell.width + x)]) {
        margin[static_cast<std::size_t>(y)] = i;
        break;
      }
    }
  return margin;
}

}  // namespace

int UnjoinedGap(const FaceStyle& style, int ppem) {
  // The stem: alef's width half way up.
  const Ink alef = style.face->Render(U'\u0627', ppem, style.slant, style.embolden);
  int stem = 1;
  if (!alef.Empty()) {
    const int y = alef.rows / 2;
    int first = -1, last = -1;
    for (int x = 0; x < alef.width; ++x)
      if (alef.At(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    // An alef with no ink at this height leaves the stem at 1.
    if (first >= 0) stem = last - first + 1;
  }
  // At 40 pixels a stem of 5 gives max(1, 3, 3) = 3; a bold stem of 9 gives 5.
  return std::max({1, (stem + 1) / 2, (ppem + 8) / 16});
}

FacingMargins NextLetterMargins(const platform::FonStrike& strike, const CodeGlyphs& glyphs) {
  const auto rows = static_cast<std::size_t>(strike.pixelHeight);
  FacingMargins next{std::vector<int>(rows, kNoInk), std::vector<int>(rows, -1)};
  for (int code = 0; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    const platform::FonGlyph* cell = Cell(strike, code);
    if (!g.letter || g.unwritten || g.joinsRight || !cell) continue;
    const std::vector<int> m = RowMargins(*cell, strike.pixelHeight, false);
    for (std::size_t y = 0; y < rows; ++y)
      if (m[y] < next.width[y]) next.width[y] = m[y], next.code[y] = code;
  }
  return next;
}

// Takes the worst shortfall over facing rows and their neighbours, since ink can also come close
// diagonally. With a gap of 4, an own margin of 1 and a facing one of 1, 2 columns are missing.
// With nothing missing it returns 0 and leaves `nearest` unset.
int MissingGap(const platform::FonGlyph& cell, int rows, const FacingMargins& next, int gap, int* nearest) {
  const std::vector<int> own = RowMargins(cell, rows, true);
  int missing = 0;
  for (int y = 0; y < rows; ++y)
    for (int y2 = std::max(0, y - 1); y2 <= std::min(rows - 1, y + 1); ++y2) {
      const auto a = static_cast<std::size_t>(y), b = static_cast<std::size_t>(y2);
      if (own[a] == kNoInk || next.code[b] < 0) continue;
      if (gap - (own[a] + next.width[b]) > missing) {
        missing = gap - (own[a] + next.width[b]);
        if (nearest) *nearest = next.code[b];
      }
    }
  return missing;
}

void KeepUnjoinedApart(platform::FonStrike& strike, const CodeGlyphs& glyphs, int gap) {
  const FacingMargins next = NextLetterMargins(strike, glyphs);
  const int rows = strike.pixelHeight;
  for (int code = 0; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    const int at = code - strike.firstChar;
    if (!g.letter || g.joinsLeft || at < 0 || at >= static_cast<int>(strike.glyphs.size())) continue;
    platform::FonGlyph& cell = strike.glyphs[static_cast<std::size_t>(at)];
    // No cell grows past 255 columns: one of 254 that lacks 3 gets 1.
    const int add = std::min(MissingGap(cell, rows, next, gap), 255 - cell.width);
    if (add <= 0) continue;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>((cell.width + add) * rows), 0);
    for (int y = 0; y < rows; ++y)
      std::copy_n(cell.pixels.begin() + y * cell.width, cell.width, pixels.begin() + y * (cell.width + add) + add);
    cell.width += add;
    cell.pixels = std::move(pixels);
  }
}

}  // namespace fontgen
