#include "fontdemo.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "foundation/kxfontsample.h"
#include "foundation/kxlibraryfontmanager.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/sdl/sdldisplay.h"
#include "platform/window.h"

namespace {

using namespace platform;

// The sheet in a window as large as the screen; the wheel and the arrow and
// page keys scroll it, Escape ends the program.
class FontDemoWindow : public Window {
 public:
  explicit FontDemoWindow(KxFontManager& fonts) : fonts_(fonts) {}

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        DC* dc = BeginPaint(ps);
        const RECT client = GetClientRect();
        sheetHeight_ = KxDrawFontSample(fonts_, *dc, client.Width(), client.Height(), scroll_);
        EndPaint(ps);
        return 0;
      }
      case WM_MOUSEWHEEL:
        ScrollBy(-static_cast<short>(HIWORD(wParam)) / 120 * 60);
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostQuitMessage(0);
        if (wParam == VK_DOWN) ScrollBy(40);
        if (wParam == VK_UP) ScrollBy(-40);
        if (wParam == VK_NEXT || wParam == VK_SPACE) ScrollBy(GetClientRect().Height() - 40);
        if (wParam == VK_PRIOR) ScrollBy(-(GetClientRect().Height() - 40));
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
      default:
        return DefWindowProc(msg, wParam, lParam);
    }
  }

 private:
  void ScrollBy(int dy) {
    const int most = std::max(0, sheetHeight_ - GetClientRect().Height());
    scroll_ = std::clamp(scroll_ + dy, 0, most);
    Invalidate(false);
  }

  KxFontManager& fonts_;
  int scroll_ = 0;
  int sheetHeight_ = 0;
};

}  // namespace

int RunFontDemo(const FontDemoOptions& options) {
  auto msSinceStart = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - options.started)
        .count();
  };
  std::unique_ptr<SdlDisplay> display;
  if (options.screenshot.empty()) {
    std::string why;
    display = SdlDisplay::Open(options.size, "Tavelon", why);
    if (!display) {
      std::fprintf(stderr,
                   "tavelon: %s.\n"
                   "The program needs a desktop to show its window. Without one, draw the\n"
                   "screen into a picture instead:  tavelon --screenshot FILE.png\n",
                   why.c_str());
      return 1;
    }
  } else {
    const ScreenSize size = options.size.value_or(ScreenSize{1024, 768});
    Screen::Get().SetSize(size.width, size.height);
  }
  const auto windowShown = msSinceStart();

  KxLibraryFontManager fonts(options.libraryFolder);
  if (!fonts.OpenErabData())
    std::fprintf(stderr, "tavelon: no fonts in %s/DATA; the sheet shows system faces.\n",
                 options.libraryFolder.c_str());
  const auto fontsOpen = msSinceStart();
  const SIZE screen = Screen::Get().Size();
  FontDemoWindow window(fonts);
  window.Create("", "Tavelon", WS_POPUP | WS_VISIBLE, {0, 0, screen.cx, screen.cy}, nullptr);
  window.SetFocus();

  int code = 0;
  if (!options.screenshot.empty()) {
    PumpUntilIdle();
    if (!Screen::Get().WritePng(options.screenshot)) {
      std::fprintf(stderr, "tavelon: cannot write %s\n", options.screenshot.c_str());
      code = 1;
    }
  } else if (options.startupReport) {
    PumpUntilIdle();
    const auto drawn = msSinceStart();
    display->Present();
    std::printf("start-up (ms from start): window %lld, fonts %lld, sheet drawn %lld, first frame shown %lld\n",
                static_cast<long long>(windowShown), static_cast<long long>(fontsOpen), static_cast<long long>(drawn),
                static_cast<long long>(msSinceStart()));
  } else {
    // Nothing runs between events but what is due: the program sleeps in
    // its event wait until input comes, a timer falls due or the caret blinks.
    SetIdleHandler([&] {
      display->Present();
      return display->PumpEvents(IdleWaitMs()) || (PostQuitMessage(0), true);
    });
    RunLoop([] { return false; }, &code);
    SetIdleHandler(nullptr);
  }
  window.DestroyWindow();
  fonts.FreeFonts();
  return code;
}
