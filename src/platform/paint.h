#pragma once
#include "platform/window.h"

namespace platform {

// Sends WM_PAINT to a window with something to paint; validates it when
// the handler did not paint, so that the loop cannot spin on it.
void DeliverPaint(Window* w);
// The first window, parents before children, that has something to paint.
Window* FindWindowToPaint();

}  // namespace platform
