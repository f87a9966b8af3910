/*
 * Describes how lines are drawn; a default Pen is solid, black and of width 1.
 */
#pragma once
#include "platform/colorref.h"

namespace platform {

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

struct Pen {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = RGB(0, 0, 0);
};

}  // namespace platform
