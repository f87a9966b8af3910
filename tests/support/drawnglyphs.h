// Where a line of glyphs stands on the composed screen, drawn as the font
// draws it, for tests that look for a word or a name on a screen.
#pragma once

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
// (whatever the background); the screen as last composed. Nothing when no
// place is.
inline std::optional<int> FindDrawn(std::string_view glyphs, const KxFontRecord& font, foundation::Language language,
                                    const platform::RECT& area, platform::COLORREF ink = platform::RGB(0, 0, 0)) {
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
  std::vector<bool> inked(static_cast<std::size_t>(width * height));
  for (int v = 0; v < height; ++v)
    for (int u = 0; u < width; ++u)
      inked[static_cast<std::size_t>(v * width + u)] = platform::ToColorRef(scratch->At(u, v)) != kPaper;
  for (int y = area.top; y + height <= area.bottom; ++y)
    for (int x = area.left; x + width <= area.right; ++x) {
      bool same = true;
      for (int v = 0; v < height && same; ++v)
        for (int u = 0; u < width && same; ++u)
          same =
              (platform::ToColorRef(frame.At(x + u, y + v)) == ink) == inked[static_cast<std::size_t>(v * width + u)];
      if (same) return x;
    }
  return std::nullopt;
}

}  // namespace testing_support
