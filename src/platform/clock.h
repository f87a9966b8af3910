#pragma once
// The one clock that GetTickCount, timers, double clicks and caret blinking
// read. It is virtual by default: it stands still until a test or the
// display backend moves it, so every run is repeatable.
#include <cstdint>
#include <functional>

namespace platform {

class Clock {
 public:
  using Source = std::function<std::uint32_t()>;
  static std::uint32_t Now();
  // Reads time from `source` instead (the display backend passes a real
  // millisecond counter); an empty source returns to the virtual clock.
  static void SetSource(Source source);
  static bool IsVirtual();
  // Moves the virtual clock; ignored while an outside source is set.
  static void Advance(std::uint32_t ms);
  static void SetVirtual(std::uint32_t now);
};

std::uint32_t GetTickCount();

}  // namespace platform
