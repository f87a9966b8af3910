#pragma once
// How every screen of the program runs: on the desktop through the display
// backend until the user closes it, or headless (with a screenshot file):
// built, staged, fed the key chords one per idle step, written to a PNG.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chords.h"
#include "platform/screensize.h"

struct ScreenRun {
  std::optional<platform::ScreenSize> size;  // default: the desktop's best, or 1024x768 headless
  std::string screenshot;                    // headless when given
  std::vector<Chord> keys;
  // On the desktop: when set, the run ends after the first frame is
  // drawn (onDrawn) and shown (onShown), for the start-up report.
  std::function<void()> onDrawn;
  std::function<void()> onShown;
};

namespace platform {
class SdlDisplay;
}

// The desktop's window at `size` (default: the best that fits); null,
// with the reason and what to do instead on standard error, without one.
std::unique_ptr<platform::SdlDisplay> OpenDisplay(const std::optional<platform::ScreenSize>& size);

// `open` builds the windows once the screen has its size (false: the run
// ends with 1); `stage` puts a headless run's picture in place before the
// keys. Returns the exit code.
int RunOnScreen(const ScreenRun& run, const std::function<bool()>& open, const std::function<void()>& stage = {});
