/*
 * Works out the value axis of the bar charts and draws bar faces and long lines for them.
 * FindBarSteps is plain arithmetic; the two drawing functions work on the device context they are
 * given.
 */
#include "controls/charts/barsteps.h"

#include <cstdint>

namespace controls {

BarSteps FindBarSteps(int maximum, int lines) {
  BarSteps steps;
  if (maximum <= 0) return steps;
  const std::uint64_t top = static_cast<std::uint64_t>(maximum);
  const std::uint64_t room = lines > 0 ? static_cast<std::uint64_t>(lines) : 0;
  std::uint64_t step = 1;
  // Tries 1, 2 and 5 times each power of ten. For a maximum of 730 and 8 lines, 50 gives 14 steps,
  // too many, and 100 gives 7, so the step is 100.
  for (std::uint64_t u = 1;; u *= 10) {
    if (top / u <= room) {
      step = u;
      break;
    }
    if (top / (2 * u) <= room) {
      step = 2 * u;
      break;
    }
    if (top / (5 * u) <= room) {
      step = 5 * u;
      break;
    }
  }
  steps.step = static_cast<int>(step);
  // The extra step puts the top above the maximum even when it divides evenly: 700 by 100 gives 8,
  // a top of 800.
  steps.count = static_cast<int>(top / step + 1);
  return steps;
}

void DrawBarFace(platform::DC* dc, std::span<const platform::POINT> corners, KxColor color) {
  const platform::Brush oldBrush = dc->SelectBrush(platform::Brush::Solid(color));
  const platform::Pen oldPen = dc->SelectPen(platform::Pen{platform::PS_SOLID, 1, color});
  dc->Polygon(corners);
  dc->SelectPen(oldPen);
  dc->SelectBrush(oldBrush);
}

void WindowedLine(platform::DC* dc, platform::POINT from, platform::POINT to, int low, int high, bool acrossX) {
  // Every pen pattern repeats within this many steps.
  constexpr int kPeriod = 24;
  int* a = acrossX ? &from.x : &from.y;
  int* b = acrossX ? &to.x : &to.y;
  const bool along = acrossX ? from.y == to.y : from.x == to.x;
  if (along && *a != *b) {
    const int step = *a < *b ? 1 : -1;
    // Past the window entirely: nothing of it shows.
    if ((step > 0 && (*b <= low || *a >= high)) || (step < 0 && (*b >= high || *a < low))) return;
    // Start a whole number of periods on, so the pattern stays where it was.
    const int skip = step > 0 ? low - 1 - *a : *a - high;
    // With low 0 and a start of -1000, skip is 999, which holds 41 whole periods or 984 pixels, so
    // the line starts at -16.
    if (skip > 0) *a += step * (skip / kPeriod * kPeriod);
    if (step > 0 && *b > high + 1) *b = high + 1;
    if (step < 0 && *b < low - 2) *b = low - 2;
  }
  dc->MoveTo(from.x, from.y);
  dc->LineTo(to.x, to.y);
}

}  // namespace controls
