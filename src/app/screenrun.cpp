/*
 * Runs a screen in a desktop window or, when a screenshot path is given, headless into a PNG.
 * Either way the size is settled before `open` builds the windows. After that a headless run
 * presses its keys and writes the picture, a run with onShown presents one frame and ends, and a
 * normal run loops until the display closes.
 */
#include "screenrun.h"

#include <cstdio>
#include <memory>

#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/sdl/sdldisplay.h"

std::unique_ptr<platform::SdlDisplay> OpenDisplay(const std::optional<platform::ScreenSize>& size) {
  std::string why;
  auto display = platform::SdlDisplay::Open(size, "Tavelon", why);
  if (!display)
    std::fprintf(stderr,
                 "tavelon: %s.\n"
                 "The program needs a desktop to show its window. Without one, draw the\n"
                 "screen into a picture instead:  tavelon --screenshot FILE.png\n",
                 why.c_str());
  return display;
}

int RunOnScreen(const ScreenRun& run, const std::function<bool()>& open, const std::function<void()>& stage) {
  using namespace platform;
  std::unique_ptr<SdlDisplay> display;
  if (run.screenshot.empty()) {
    display = OpenDisplay(run.size);
    if (!display) return 1;
  } else {
    const ScreenSize size = run.size.value_or(ScreenSize{1024, 768});
    Screen::Get().SetSize(size.width, size.height);
  }
  if (!open()) return 1;

  int code = 0;
  if (!run.screenshot.empty()) {
    // What building the windows posted is handled first, so `stage` finds them settled.
    PumpUntilIdle();
    if (stage) stage();
    std::size_t next = 0;
    SetIdleHandler([&] {
      // The condition given to RunLoop never holds, so it is this false, once the chords are used
      // up, that ends the loop.
      if (next == run.keys.size()) return false;
      InjectChord(run.keys[next++]);
      return true;
    });
    RunLoop([] { return false; }, &code);
    SetIdleHandler(nullptr);
    // Handles what the last chord left behind before the picture is written.
    PumpUntilIdle();
    if (!Screen::Get().WritePng(run.screenshot)) {
      std::fprintf(stderr, "tavelon: cannot write %s\n", run.screenshot.c_str());
      code = 1;
    }
  } else if (run.onShown) {
    PumpUntilIdle();
    if (run.onDrawn) run.onDrawn();
    display->Present();
    run.onShown();
  } else {
    // Nothing runs between events but what is due: the program sleeps in
    // its event wait until input comes, a timer falls due or the caret blinks.
    SetIdleHandler([&] {
      display->Present();
      // When the display is closed, the comma expression posts the quit message and still yields
      // true, so the loop goes round once more to receive it.
      return display->PumpEvents(IdleWaitMs()) || (PostQuitMessage(0), true);
    });
    RunLoop([] { return false; }, &code);
    // The handler refers to locals of this function and must not outlive them.
    SetIdleHandler(nullptr);
  }
  return code;
}
