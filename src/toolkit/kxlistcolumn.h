#pragma once
// One column of a list: its twelve colours, its two fonts (the Persian-
// script font, then the English one), type, width and alignment/language.
#include <array>
#include <cstdint>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"

// Named apart from the text views' palette: both are seen together by
// pages that hold lists and views.
struct KxListPalette {
  std::array<KxColor, 12> colors{};
};

struct KxListColumn {
  KxListPalette palette;
  KxFontRecord persianFont;
  KxFontRecord englishFont;
  int type = 0;
  std::int16_t width = 0;
  int alignment = 0;  // alignment and language; 2 = an English column
};
