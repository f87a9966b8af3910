#pragma once
// An inline drawing met while a visible line was painted; the text view
// draws its figures after the text, so that they lie over it.
#include <cstdint>

#include "foundation/kxcolor.h"
#include "platform/geometry.h"
#include "foundation/language.h"

struct KxFigureInfo {
  enum Kind : std::int32_t {
    kRecord = 0,     // code 380: nothing is drawn
    kBitmap = 1,     // code 450: a picture|mask bitmap of the tables
    kRectangle = 2,  // code 350: a frame
    kEllipse = 3,    // code 360
    kFloodFill = 4,  // code 400
    kLine = 7,       // code 370
  };

  std::int32_t kind = kRecord;
  KxColor colour;                 // the figure colour (palette slot 7) when the code was met
  KxColor fillColour;             // flood fill: the colour filled with
  foundation::Language language;  // the paragraph's: right to left draws leftward
  platform::POINT point;          // the reference point
  platform::POINT second;         // a line's other end
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bitmap = -1;
  std::int32_t penStyle = 0;
  std::int32_t repeat = 1;
};
