#pragma once
// Placing rectangles and windows on the screen.
#include "platform/geometry.h"
#include "platform/window.h"

platform::RECT KxCenterRect(int width, int height, const platform::Window* relativeTo = nullptr);
platform::RECT KxCenterRectInRect(const platform::RECT& outer, const platform::RECT& inner);
platform::RECT KxKeepRectOnScreen(const platform::RECT& r);
// Covers the screen; with `captionOffScreen` the caption and frame lie
// outside it.
void KxFitWindowToScreen(platform::Window* w, bool captionOffScreen);
