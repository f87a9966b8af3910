/*
 * Finds what small bitmap cells lost against the face that they were drawn from: ink, separate
 * dots, the difference between two letters, or clear space beside a neighbour or a mark. The
 * checks pass over codes that the glyph table rules out or the strike does not hold, and compare a
 * cell with a large reference drawing, with another cell or with its surroundings. Strike, table
 * and style must be those used together when the strike was built. Each check returns codes or
 * pairs of codes and changes nothing; an empty list means that it found nothing.
 */
#include "glyphcheck.h"

#include "arabicdigits.h"
#include "foundation/erabrecord.h"
#include "foundation/kxfontmanager.h"

#include "inkpieces.h"
#include "unjoinedgap.h"

#include <algorithm>
#include <map>
#include <string>

namespace fontgen {
namespace {

// Size at which the face's own drawings are compared: large enough that any
// dot or hamza shows.
constexpr int kReferencePpem = 64;

// The fallback is used only when the face lacks the character and the fallback has it. With no
// fallback, or when neither has it, the face itself is asked.
const SourceFace& FaceFor(char32_t c, const FaceStyle& style) {
  return !style.face->Has(c) && style.fallback && style.fallback->Has(c) ? *style.fallback : *style.face;
}

int Pieces(const std::vector<std::uint8_t>& bits, int width, int rows) {
  return static_cast<int>(InkPieces(bits, width, rows, 1).size());
}

// Makes one comparable key from the drawings of a code's characters. Position and size go in with
// the bits, so equal shapes at different heights give different keys.
std::string Reference(const CodeGlyph& g, const FaceStyle& style) {
  std::string key;
  for (char32_t c : g.chars) {
    const Ink ink = FaceFor(c, style).Render(c, kReferencePpem);
    key += std::to_string(ink.left) + ',' + std::to_string(ink.top) + ',' + std::to_string(ink.width) + ',' +
           std::to_string(ink.rows) + ':';
    key.append(ink.bits.begin(), ink.bits.end());
  }
  return key;
}

// Gives null for a code outside the strike, so callers test the pointer instead of the range. The
// pointer reaches into strike.glyphs and lasts no longer than that does.
const platform::FonGlyph* Cell(const platform::FonStrike& strike, int code) {
  const int at = code - strike.firstChar;
  return at < 0 || at >= static_cast<int>(strike.glyphs.size()) ? nullptr
                                                                : &strike.glyphs[static_cast<std::size_t>(at)];
}

// The pieces of a cell's ink beside its body (its largest piece), counted
// as pieces that meet at most at a corner.
int PartsBesideBody(const platform::FonGlyph& cell, int rows) {
  const auto pieces = InkPieces(cell.pixels, cell.width, rows, 1);
  if (pieces.size() < 2) return 0;
  const auto body =
      std::max_element(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  // The body is wiped out before the strict count, which would otherwise split the body wherever
  // its strokes step diagonally. Three single pixels meeting at corners are one piece in the first
  // count and three in the second.
  std::vector<std::uint8_t> parts = cell.pixels;
  for (std::size_t k : *body) parts[k] = 0;
  return static_cast<int>(InkPieces(parts, cell.width, rows, 1, false).size());
}

}  // namespace

std::vector<int> LettersWithMeltedParts(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                        const FaceStyle& style) {
  std::vector<int> melted;
  for (int code = 0; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    const int at = code - strike.firstChar;
    if (!g.letter || g.chars.size() != 1 || at < 0 || at >= static_cast<int>(strike.glyphs.size())) continue;
    // Drawn with the style's slant and weight, so a dot that the style itself joins to the body at
    // this size is not held against the strike.
    const Ink ink = FaceFor(g.chars[0], style).Render(g.chars[0], kReferencePpem, style.slant, style.embolden);
    if (ink.Empty() || Pieces(ink.bits, ink.width, ink.rows) < 2) continue;
    const platform::FonGlyph& cell = strike.glyphs[static_cast<std::size_t>(at)];
    // Catches the loss of every separate part. A letter with three pieces in the reference and two
    // in the cell passes here; LettersWithMergedDots counts the parts more closely.
    if (Pieces(cell.pixels, cell.width, strike.pixelHeight) < 2) melted.push_back(code);
  }
  return melted;
}

std::vector<int> GlyphsWithoutInk(const platform::FonStrike& strike, const CodeGlyphs& glyphs, const FaceStyle& style) {
  std::vector<int> blank;
  for (int code = 0; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    const int at = code - strike.firstChar;
    // Signs only: a letter's ink is the business of the checks below, and
    // the kashida of a slanted face may thin out to nothing.
    if (g.letter || g.mark || g.joinsLeft || g.chars.size() != 1 || at < 0 ||
        at >= static_cast<int>(strike.glyphs.size()))
      continue;
    const auto inked = [](const std::vector<std::uint8_t>& bits) {
      return std::any_of(bits.begin(), bits.end(), [](std::uint8_t b) { return b != 0; });
    };
    // A sign that is blank in the face as well, such as a space, is left out.
    if (!inked(FaceFor(g.chars[0], style).Render(g.chars[0], kReferencePpem, style.slant, style.embolden).bits))
      continue;
    if (!inked(strike.glyphs[static_cast<std::size_t>(at)].pixels)) blank.push_back(code);
  }
  return blank;
}

std::vector<std::pair<int, int>> LettersDrawnAlike(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                                   const FaceStyle& style) {
  // Letters grouped by their cell; within a group every pair must be one
  // glyph of the face too.
  std::map<std::pair<int, std::vector<std::uint8_t>>, std::vector<int>> byCell;
  for (int code = 0; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    const int at = code - strike.firstChar;
    if (!g.letter || g.unwritten || at < 0 || at >= static_cast<int>(strike.glyphs.size())) continue;
    const platform::FonGlyph& cell = strike.glyphs[static_cast<std::size_t>(at)];
    // Width is part of the key because equal pixel lists can fold into different shapes, such as 4
    // by 2 and 2 by 4.
    byCell[{cell.width, cell.pixels}].push_back(code);
  }
  std::vector<std::pair<int, int>> alike;
  for (const auto& [cell, codes] : byCell) {
    if (codes.size() < 2) continue;
    std::vector<std::string> refs;
    // References are drawn only for codes that share a cell. If codes 1, 2 and 3 share one and the
    // face draws 1 and 2 alike but 3 differently, the pairs reported are (1, 3) and (2, 3).
    for (int c : codes) refs.push_back(Reference(glyphs[static_cast<std::size_t>(c)], style));
    for (std::size_t i = 0; i < codes.size(); ++i)
      for (std::size_t j = i + 1; j < codes.size(); ++j)
        if (refs[i] != refs[j]) alike.emplace_back(codes[i], codes[j]);
  }
  return alike;
}

std::vector<int> LettersWithMergedDots(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                       const FaceStyle& style) {
  std::vector<int> merged;
  for (int code = 0; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    const platform::FonGlyph* cell = Cell(strike, code);
    if (!g.letter || g.chars.size() != 1 || !cell) continue;
    const int drawn = FaceFor(g.chars[0], style).SmallParts(g.chars[0]);
    // Fewer parts than the face draws is a fault, more is not: a letter with three dots whose cell
    // shows two parts is listed. Letters without small parts are passed over.
    if (drawn > 0 && PartsBesideBody(*cell, strike.pixelHeight) < drawn) merged.push_back(code);
  }
  return merged;
}

std::vector<std::pair<int, int>> DigitsDrawnAlike(const platform::FonStrike& strike, const CodeGlyphs& glyphs) {
  std::vector<std::pair<int, int>> alike;
  for (const auto& [p, a] : DigitCodePairs(glyphs)) {
    const platform::FonGlyph* ac = Cell(strike, a);
    const platform::FonGlyph* pc = Cell(strike, p);
    // No reference is drawn here, as the two digits of a pair are expected to differ. A pair with
    // either cell outside the strike is passed over.
    if (ac && pc && ac->width == pc->width && ac->pixels == pc->pixels) alike.emplace_back(p, a);
  }
  return alike;
}

std::vector<std::pair<int, int>> LettersTooClose(const platform::FonStrike& strike, const CodeGlyphs& glyphs, int gap) {
  // Worked out once for the whole strike, then used for each letter that does not join to its
  // left.
  const FacingMargins next = NextLetterMargins(strike, glyphs);
  std::vector<std::pair<int, int>> close;
  for (int code = 0; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    const platform::FonGlyph* cell = Cell(strike, code);
    // Set by MissingGap along with its result; the pair reads as the second code following the
    // first.
    int nearest = -1;
    if (g.letter && !g.unwritten && !g.joinsLeft && cell &&
        MissingGap(*cell, strike.pixelHeight, next, gap, &nearest) > 0)
      close.emplace_back(code, nearest);
  }
  return close;
}

std::vector<std::pair<int, int>> MarksTouchingTheirLetters(const platform::FonStrike& strike, const CodeGlyphs& glyphs,
                                                           std::span<const std::uint8_t> erab, int markLow,
                                                           int markHigh, const std::array<int, 256>& markClass) {
  const int rows = strike.pixelHeight;
  // Coordinates outside the cell count as blank. The search below relies on this, since it probes
  // one pixel past the edges and a mark may hang outside the letter's cell.
  const auto inked = [&](const platform::FonGlyph& cell, int x, int y) {
    return x >= 0 && x < cell.width && y >= 0 && y < rows && cell.pixels[static_cast<std::size_t>(y * cell.width + x)];
  };
  std::vector<std::pair<int, int>> touching;
  for (int base = 0; base < 256; ++base) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(base)];
    const platform::FonGlyph* letter = Cell(strike, base);
    if (!(g.letter || g.kashida) || !letter) continue;
    // The range is held to 0..255 because the mark indexes both markClass and glyphs, which have
    // 256 entries.
    for (int mark = std::max(0, markLow); mark <= std::min(255, markHigh); ++mark) {
      const platform::FonGlyph* cell = Cell(strike, mark);
      const int k = markClass[static_cast<std::size_t>(mark)];
      if (!glyphs[static_cast<std::size_t>(mark)].mark || !cell || k < 1 || k > 4) continue;
      const foundation::ErabPlacement p =
          foundation::ReadErabPlacement(erab, markLow, markHigh, erab, markHigh - markLow + 1, k, mark, base);
      // The mark's cell in the letter's: the letter drawn at (0, 0).
      int left = 0, top = 0;
      if (!KxFontManager::MarkPoint(p, 0, 0, strike.ascent, left, top)) continue;
      bool meets = false;
      for (int y = 0; y < rows && !meets; ++y)
        for (int x = 0; x < cell->width && !meets; ++x) {
          if (!inked(*cell, x, y)) continue;
          // A mark pixel needs a blank ring, corners included. With left 5 and top 3, the mark's
          // pixel (2, 1) falls on (7, 4) of the letter, and columns 6 to 8 of rows 3 to 5 must be
          // empty.
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) meets = meets || inked(*letter, left + x + dx, top + y + dy);
        }
      // The loops stop at the first contact, so a pair is listed once however many pixels meet.
      if (meets) touching.emplace_back(base, mark);
    }
  }
  return touching;
}

}  // namespace fontgen
