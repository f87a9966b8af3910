/*
 * Joins two marks of one face into a single new outline for the print font. Codes 32 to 255 are
 * scanned for two-character marks that pair a shadda with something else; both outlines are
 * fetched in font units, and their bounding boxes give the shift of the second mark. The shadda
 * and the shifted vowel are then appended to one glyph record that keeps the code it stands for.
 */
#include "stackedmarks.h"

#include <algorithm>
#include <cstdint>

namespace fontgen {

std::vector<AddedGlyph> StackedMarkGlyphs(const SourceFace& face, const CodeGlyphs& glyphs) {
  constexpr char32_t kShadda = 0x0651;
  std::vector<AddedGlyph> added;
  for (int code = 32; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    if (!g.mark || g.chars.size() != 2) continue;
    // The place of the shadda in the pair tells the side: last means the vowel goes below, first
    // means above.
    const bool below = g.chars[1] == kShadda;
    if (!below && g.chars[0] != kShadda) continue;
    SourceFace::Outline vowel, shadda;
    if (!face.UnscaledOutline(below ? g.chars[0] : g.chars[1], vowel) || !face.UnscaledOutline(kShadda, shadda))
      continue;
    const auto [vLeft, vRight] = std::minmax_element(vowel.x.begin(), vowel.x.end());
    const auto [sLeft, sRight] = std::minmax_element(shadda.x.begin(), shadda.x.end());
    const auto [vBottom, vTop] = std::minmax_element(vowel.y.begin(), vowel.y.end());
    const auto [sBottom, sTop] = std::minmax_element(shadda.y.begin(), shadda.y.end());
    // The shadda stays where it sits alone; the vowel goes a quarter of the
    // shadda's height under it or over it, centred on it.
    const long gap = (*sTop - *sBottom) / 4;
    const long dx = (*sLeft + *sRight) / 2 - (*vLeft + *vRight) / 2;
    // With a shadda from 900 to 1300 the gap is 100; a vowel below whose top is 600 moves by 900 -
    // 100 - 600 = 200, so its top lands at 800.
    const long dy = below ? *sBottom - gap - *vTop : *sTop + gap - *vBottom;
    AddedGlyph stacked;
    stacked.code = code;
    const auto put = [&](const SourceFace::Outline& o, long moveX, long moveY) {
      // Contour ends are point indexes within the glyph, so this count must be taken before the
      // points are appended: after a shadda of 20 points, a vowel's end 3 becomes 23.
      const int first = static_cast<int>(stacked.x.size());
      for (int e : o.ends) stacked.ends.push_back(static_cast<std::uint16_t>(first + e));
      for (long v : o.x) stacked.x.push_back(static_cast<std::int16_t>(v + moveX));
      for (long v : o.y) stacked.y.push_back(static_cast<std::int16_t>(v + moveY));
      stacked.onCurve.insert(stacked.onCurve.end(), o.onCurve.begin(), o.onCurve.end());
    };
    put(shadda, 0, 0);
    put(vowel, dx, dy);
    added.push_back(std::move(stacked));
  }
  return added;
}

}  // namespace fontgen
