// The captionless boxes that stand at one height: moved along their top
// edge they stay where they were taken; moved off it they come back whole
// (left edge too) to where they were put.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/window.h"

namespace testing_support {

inline std::string Shown(const platform::RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// Moves `window` in turn and looks where each move leaves it.
inline void ExpectHeldAtItsHeight(platform::Window& window) {
  const platform::RECT placed = window.GetWindowRect();
  const struct {
    int dx, dy;
    bool stays;
  } moves[] = {
      {40, 0, true},     // along the top edge: stays
      {0, 25, false},    // down: back where it was put, the left edge as well
      {-30, -5, false},  // up and aside: back
      {-60, 0, true},    // along again
      {10, 1, false},    // one pixel is a move off the edge
  };
  for (const auto& m : moves) {
    const platform::RECT from = window.GetWindowRect();
    const platform::RECT to = from.Offset(m.dx, m.dy);
    window.MoveWindow(to.left, to.top, to.Width(), to.Height(), true);
    const platform::RECT expected = m.stays ? to : placed;
    EXPECT_EQ(window.GetWindowRect(), expected)
        << "moved by (" << m.dx << "," << m.dy << ") from " << Shown(from) << ": at " << Shown(window.GetWindowRect())
        << ", expected " << Shown(expected);
  }
}

}  // namespace testing_support
