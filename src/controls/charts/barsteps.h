#pragma once
// What the two bar drawers share: the value step of the axis, and the faces
// of a bar drawn in a colour.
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

}  // namespace controls
