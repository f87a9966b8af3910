#include "stackedmarks.h"

#include <algorithm>
#include <cstdint>

namespace fontgen {

std::vector<AddedGlyph> StackedMarkGlyphs(const SourceFace& face, const CodeGlyphs& glyphs) {
  std::vector<AddedGlyph> added;
  for (int code = 32; code < 256; ++code) {
    const CodeGlyph& g = glyphs[static_cast<std::size_t>(code)];
    SourceFace::Outline vowel, shadda;
    if (!g.mark || g.chars.size() != 2 || !face.UnscaledOutline(g.chars[0], vowel) ||
        !face.UnscaledOutline(g.chars[1], shadda))
      continue;
    const auto [vLeft, vRight] = std::minmax_element(vowel.x.begin(), vowel.x.end());
    const auto [sLeft, sRight] = std::minmax_element(shadda.x.begin(), shadda.x.end());
    const long vTop = *std::max_element(vowel.y.begin(), vowel.y.end());
    const long sBottom = *std::min_element(shadda.y.begin(), shadda.y.end());
    const long sHeight = *std::max_element(shadda.y.begin(), shadda.y.end()) - sBottom;
    // The vowel's top a quarter of the shadda's height under the shadda.
    const long dx = (*sLeft + *sRight) / 2 - (*vLeft + *vRight) / 2;
    const long dy = sBottom - sHeight / 4 - vTop;
    AddedGlyph stacked;
    stacked.code = code;
    const auto put = [&](const SourceFace::Outline& o, long moveX, long moveY) {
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
