#pragma once
// Layered windows: a top-level window whose picture is given whole and
// blended onto the screen with a constant opacity.
#include <cstdint>

#include "platform/dc.h"
#include "platform/window.h"

namespace platform {

constexpr std::uint32_t ULW_ALPHA = 2;

// Always available on this platform; callers that must cope without
// layered windows ask first.
bool LayeredWindowsAvailable();
// Copies `size` pixels from `src` at `srcPt` (when a DC is given) into the
// window's picture and sets its opacity. False unless the window is a
// live top-level WS_EX_LAYERED window.
bool UpdateLayeredWindow(Window* w, const DC* src, POINT srcPt, SIZE size, std::uint8_t alpha);

}  // namespace platform
