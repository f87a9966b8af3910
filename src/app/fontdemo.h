#pragma once
// What the program shows until its screens exist: the font demonstration
// sheet in a window, on the desktop through the display backend or headless
// into a PNG.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "chords.h"
#include "platform/screensize.h"

struct FontDemoOptions {
  std::string libraryFolder;
  std::optional<platform::ScreenSize> size;
  std::string screenshot;   // headless: write the screen here and end
  std::vector<Chord> keys;  // headless: pressed before the screen is written
  // Print where the start-up went, from `started` to the first frame on the
  // desktop, and end (the start-up benchmark runs the program so).
  bool startupReport = false;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

int RunFontDemo(const FontDemoOptions& options);
