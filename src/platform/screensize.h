#pragma once
// The sizes the virtual screen can have, and the one a display chooses.
#include <string_view>

namespace platform {

struct ScreenSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The largest of 800x600, 1024x768, 1152x864 and 1280x1024 that fits the
// desktop; 800x600 when none does but the desktop is 800 wide or more. A
// desktop narrower than that gets a screen of its own size, on which the
// program says that it needs a wider one: a larger screen would run off
// the desktop.
ScreenSize ChooseScreenSize(int desktopWidth, int desktopHeight);
// "1024x768" and the like, only for the four sizes; false otherwise.
bool ParseScreenSize(std::string_view text, ScreenSize& size);
// True for the four sizes.
bool IsScreenSize(ScreenSize size);
// True for a desktop's own size narrower than 800, as ChooseScreenSize
// gives it.
bool IsNarrowScreen(ScreenSize size);

}  // namespace platform
