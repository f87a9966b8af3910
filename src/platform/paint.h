#pragma once
#include <functional>

#include "platform/window.h"

namespace platform {

// Sends WM_PAINT to a window with something to paint; validates it when
// the handler did not paint, so that the loop cannot spin on it.
void DeliverPaint(Window* w);
// The first window, parents before children, that has something to paint.
Window* FindWindowToPaint();
// A WM_PAINT handler's frame: the paint DC between BeginPaint and EndPaint.
void PaintWith(Window& w, const std::function<void(DC*)>& draw);

}  // namespace platform
