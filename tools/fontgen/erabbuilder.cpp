#include "erabbuilder.h"

#include <algorithm>

#include "foundation/erabrecord.h"

namespace fontgen {
namespace {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty = true;
};

Box InkBox(const platform::FonStrike& s, int code, int fromCol = 0, int toCol = 1 << 20) {
  Box b;
  if (code < s.firstChar || code >= s.firstChar + static_cast<int>(s.glyphs.size())) return b;
  const platform::FonGlyph& g = s.glyphs[static_cast<std::size_t>(code - s.firstChar)];
  for (int y = 0; y < s.pixelHeight; ++y)
    for (int x = std::max(0, fromCol); x < std::min(g.width, toCol); ++x)
      if (g.pixels[static_cast<std::size_t>(y * g.width + x)] != 0) {
        if (b.empty) b = {x, y, x + 1, y + 1, false};
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x + 1);
        b.bottom = std::max(b.bottom, y + 1);
      }
  return b;
}

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

std::vector<std::uint8_t> BuildErabRecord(const platform::FonStrike& strike, int markLow, int markHigh,
                                          const std::array<int, 256>& markClass) {
  const int n = markHigh - markLow + 1;
  std::vector<std::uint8_t> record(static_cast<std::size_t>(foundation::ErabRecordSize(n)), 0);
  // The widest mark of each class: a letter is measured under all of it.
  std::array<int, 5> widest{2, 2, 2, 2, 2};
  for (int i = 0; i < n; ++i) {
    const Box b = InkBox(strike, markLow + i);
    if (b.empty) continue;
    record[static_cast<std::size_t>(i)] = Byte(b.right - b.left);
    record[static_cast<std::size_t>(n + i)] = Byte(b.bottom - b.top);
    const int k = markLow + i >= 0 && markLow + i < 256 ? markClass[static_cast<std::size_t>(markLow + i)] : 0;
    if (k >= 1 && k <= 4)
      widest[static_cast<std::size_t>(k)] = std::max(widest[static_cast<std::size_t>(k)], b.right - b.left);
  }
  const int ascent = strike.ascent;
  const int gap = std::max(1, strike.pixelHeight / 24);
  for (int base = 0; base < 256; ++base) {
    const Box whole = InkBox(strike, base);
    const int cellWidth = base >= strike.firstChar && base < strike.firstChar + static_cast<int>(strike.glyphs.size())
                              ? strike.glyphs[static_cast<std::size_t>(base - strike.firstChar)].width
                              : 1;
    const int centre = whole.empty ? cellWidth / 2 : (whole.left + whole.right) / 2;
    for (int k = 1; k <= 4; ++k) {
      // The letter's height and depth under the mark's columns and one
      // more on each side: ink that meets a mark only at a corner (the head
      // of ع beside a fatha) joins it as surely as ink right under it.
      const int width = widest[static_cast<std::size_t>(k)];
      const int from = centre - width / 2 - 1;
      Box under = InkBox(strike, base, from, from + width + 2);
      if (under.empty) under = whole;
      const int above = under.empty ? ascent / 2 : ascent - under.top;
      const int below = under.empty ? 0 : std::max(0, under.bottom - ascent);
      const std::size_t at = static_cast<std::size_t>(2 * n + 512 * (k - 1) + base);
      const int extra = k > 2 ? gap + 1 : 0;  // the second pair sits one step further out
      record[at] = Byte(centre);
      record[at + 256] = Byte((k % 2 == 1 ? above : below) + gap + extra);
    }
  }
  return record;
}

}  // namespace fontgen
