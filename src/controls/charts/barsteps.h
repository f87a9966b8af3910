#pragma once
// What the two bar drawers share: the value step of the axis, the faces of
// a bar drawn in a colour, and the lines of a row of bars drawn a window at
// a time.
#include <span>

#include "foundation/kxcolor.h"
#include "platform/dc.h"

namespace controls {

struct BarSteps {
  int step = 1;
  int count = 1;
};

// The step of the value axis for the largest value `maximum` with room for
// `lines` labels: the first of 1, 2, 5, 10, 20, 50 ... that needs no more
// than that many steps, and the
// number of steps whose top passes the maximum. A room of 0 or less (a
// plot narrower than its labels) gives one step, which writes no label
// between 0 and the top; a maximum of 0 or below takes step 1 and one step.
BarSteps FindBarSteps(int maximum, int lines);

// A face filled and outlined in `color`.
void DrawBarFace(platform::DC* dc, std::span<const platform::POINT> corners, KxColor color);

// The line from `from` to `to` (the end left out, as LineTo leaves it),
// cut to the window from `low` to `high` along the axis the bars scroll on
// (x when `acrossX`, else y) when it runs along that axis; a dotted or
// dashed pen keeps the phase it has on the whole line. The bars' row can
// be millions of pixels long: a line along it costs the window, not the
// row. Lines across the axis are drawn whole.
void WindowedLine(platform::DC* dc, platform::POINT from, platform::POINT to, int low, int high, bool acrossX);

}  // namespace controls
