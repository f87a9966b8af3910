#pragma once
// Placing rectangles and windows on the screen.
#include "platform/geometry.h"
#include "platform/window.h"

platform::RECT KxCenterRect(int width, int height, const platform::Window* relativeTo = nullptr);
platform::RECT KxCenterRectInRect(const platform::RECT& outer, const platform::RECT& inner);
platform::RECT KxKeepRectOnScreen(const platform::RECT& r);
// The captionless boxes are drawn to stand at one height over the main
// window: a move (WM_MOVE) that took `window`'s top edge away from that of
// `placed`, where it was put, puts it back there whole; a move along its
// top edge stays. True when it was put back.
bool KxHoldTopEdge(platform::Window& window, const platform::RECT& placed);
// Covers the screen; with `captionOffScreen` the caption and frame lie
// outside it.
void KxFitWindowToScreen(platform::Window* w, bool captionOffScreen);
