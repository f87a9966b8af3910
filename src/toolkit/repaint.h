#pragma once
// Controls that show a change at once (a pressed button, a moved thumb, a
// new progress position) paint right away, unless a window under them
// still has to paint: that one would paint over them, so they only ask to
// be painted after it.
#include "platform/window.h"

namespace toolkit {

// True when the window or one of its ancestors waits to be painted.
bool WaitsForPaint(const platform::Window* window);
void RepaintNow(platform::Window* window);

}  // namespace toolkit
