// Where a line of glyphs stands on the composed screen, drawn as the font
// draws it, for tests that look for a word or a name on a screen.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/kxfontrecord.h"
#include "foundation/language.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/screen.h"
#include "toolkit/textout.h"

namespace testing_support {

// The left x of the first place inside `area` (screen coordinates) where
// the glyphs stand drawn from the left in the font and `ink`: every pixel
// the font inks is `ink` there and no other pixel of the glyphs' box is
// (whatever the background); the box is as wide as the glyphs advance and
// as high as their ink reaches. An area lower than the font (a label lower
// than its font) shows the rows it has: the box may stand out of it by as
// many rows as the font is higher, and the glyphs are looked for in the
// rows it shows. The screen as last composed. Without an ink, any one
// colour the glyphs are drawn in. Nothing when no place is.
inline std::optional<int> FindDrawn(std::string_view glyphs, const KxFontRecord& font, foundation::Language language,
                                    const platform::RECT& area,
                                    std::optional<platform::COLORREF> ink = platform::RGB(0, 0, 0)) {
  const platform::Bitmap& frame = platform::Screen::Get().Frame();
  const int width = toolkit::TextWidth(glyphs, font, language), height = font.height;
  if (width <= 0 || height <= 0) return std::nullopt;
  constexpr platform::COLORREF kPaper = platform::RGB(255, 255, 255);
  auto scratch = platform::Bitmap::Create(width, height);
  platform::DC dc;
  dc.SelectBitmap(scratch);
  dc.FillSolidRect({0, 0, width, height}, kPaper);
  dc.SetBkMode(platform::TRANSPARENT);
  dc.SetTextColor(platform::RGB(0, 0, 0));
  toolkit::TextOut(&dc, 0, 0, glyphs, font, language);
  // The rows the ink reaches.
  int top = height, bottom = 0;
  for (int v = 0; v < height; ++v)
    for (int u = 0; u < width; ++u) {
      if (platform::ToColorRef(scratch->At(u, v)) == kPaper) continue;
      top = std::min(top, v);
      bottom = v + 1;
    }
  if (top >= bottom) return std::nullopt;
  const int rows = bottom - top;
  std::vector<bool> inked(static_cast<std::size_t>(width * rows));
  for (int v = 0; v < rows; ++v)
    for (int u = 0; u < width; ++u)
      inked[static_cast<std::size_t>(v * width + u)] = platform::ToColorRef(scratch->At(u, top + v)) != kPaper;
  // Where the area is lower than the font, the box may stand out of it by
  // what the area lacks, and no more.
  const int over = std::max(0, height - (area.bottom - area.top));
  for (int y = area.top - over; y + rows <= area.bottom + over; ++y)
    for (int x = area.left; x + width <= area.right; ++x) {
      const int from = std::max(0, area.top - y), to = std::min(rows, area.bottom - y);
      // The colour of the first pixel inked in the rows shown, without an ink.
      std::optional<platform::COLORREF> here = ink;
      for (int at = from * width; !here && at < to * width; ++at)
        if (inked[static_cast<std::size_t>(at)]) here = platform::ToColorRef(frame.At(x + at % width, y + at / width));
      if (!here) continue;
      bool same = true;
      for (int v = from; v < to && same; ++v)
        for (int u = 0; u < width && same; ++u)
          same =
              (platform::ToColorRef(frame.At(x + u, y + v)) == *here) == inked[static_cast<std::size_t>(v * width + u)];
      if (same) return x;
    }
  return std::nullopt;
}

}  // namespace testing_support
