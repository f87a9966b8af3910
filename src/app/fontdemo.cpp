/*
 * Shows the font sample sheet in a window that fills the screen and returns the code of the screen
 * run. RunFontDemo gives RunOnScreen a set-up callback that opens the fonts and makes the window,
 * and for a start-up report two hooks that take and print the times. Painting the sheet also
 * measures it, and that height bounds the scrolling. The window refers to the font manager, so it
 * is destroyed before the fonts are freed.
 */
#include "fontdemo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "foundation/kxfontsample.h"
#include "foundation/kxlibraryfontmanager.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "screenrun.h"

namespace {

using namespace platform;

// The sheet in a window as large as the screen; the wheel and the arrow and
// page keys scroll it, Escape ends the program.
class FontDemoWindow : public Window {
 public:
  explicit FontDemoWindow(KxFontManager& fonts) : fonts_(fonts) {}

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      // Reports the background as erased, so nothing is filled in before WM_PAINT draws the sheet.
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        PaintWith(*this, [this](DC* dc) {
          const RECT client = GetClientRect();
          // The height is known only from drawing. Until the first paint it is 0, and ScrollBy
          // then stays at the top.
          sheetHeight_ = KxDrawFontSample(fonts_, *dc, client.Width(), client.Height(), scroll_);
        });
        return 0;
      case WM_MOUSEWHEEL:
        // The high word is signed and counts 120 a notch: one notch away from the user gives -60,
        // towards the top. The whole division drops turns smaller than a notch.
        ScrollBy(-static_cast<short>(HIWORD(wParam)) / 120 * 60);
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostQuitMessage(0);
        if (wParam == VK_DOWN) ScrollBy(40);
        if (wParam == VK_UP) ScrollBy(-40);
        // A page is 40 pixels short of the window's height, so a strip of the old view stays
        // visible.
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
    // A sheet of 2000 pixels in a window of 768 scrolls to 1232 at most. The lower bound of 0
    // matters for a sheet shorter than the window, as std::clamp needs its limits in order.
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
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - options.started)
            .count());
  };
  KxLibraryFontManager fonts(options.libraryFolder);
  std::unique_ptr<FontDemoWindow> window;
  // Filled in by the callbacks below, which capture them by reference, so they must outlive the
  // RunOnScreen call.
  long long windowShown = 0, fontsOpen = 0, drawn = 0;
  ScreenRun run;
  run.size = options.size;
  run.screenshot = options.screenshot;
  run.keys = options.keys;
  if (options.startupReport) {
    run.onDrawn = [&] { drawn = msSinceStart(); };
    run.onShown = [&] {
      std::printf("start-up (ms from start): window %lld, fonts %lld, sheet drawn %lld, first frame shown %lld\n",
                  windowShown, fontsOpen, drawn, msSinceStart());
    };
  }
  const int code = RunOnScreen(run, [&] {
    windowShown = msSinceStart();
    // Missing fonts only cause a warning; the callback goes on and still returns true.
    if (!fonts.OpenErabData())
      std::fprintf(stderr, "tavelon: no fonts in %s/DATA; the sheet shows system faces.\n",
                   options.libraryFolder.c_str());
    fontsOpen = msSinceStart();
    const SIZE screen = Screen::Get().Size();
    window = std::make_unique<FontDemoWindow>(fonts);
    window->Create("", "Tavelon", WS_POPUP | WS_VISIBLE, {0, 0, screen.cx, screen.cy}, nullptr);
    window->SetFocus();
    return true;
  });
  // Null when the set-up callback never got as far as making the window.
  if (window) window->DestroyWindow();
  fonts.FreeFonts();
  return code;
}
