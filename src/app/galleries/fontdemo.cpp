/*
 * Draws the font sample on a window that covers the screen and lets the wheel and keys scroll it.
 * Painting passes the scroll offset to the sample drawer and keeps the height it returns.
 * Scrolling clamps the offset against that height and asks for another paint, so the two halves
 * work through the shared offset and height. The gallery class makes this window in Open, gives it
 * the focus so that keys reach it, and destroys it when it goes.
 */
#include "fontdemo.h"

#include <algorithm>
#include <memory>

#include "foundation/fontsample.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/paint.h"
#include "platform/screen.h"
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
      case WM_PAINT:
        PaintWith(*this, [this](DC* dc) {
          const RECT client = GetClientRect();
          sheetHeight_ = foundation::DrawFontSample(fonts_, *dc, client.Width(), client.Height(), scroll_);
        });
        return 0;
      case WM_MOUSEWHEEL:
        // The division comes first, so a delta of 120 scrolls 60 pixels up, 240 scrolls 120, and
        // anything under 120 scrolls nothing.
        ScrollBy(-static_cast<short>(HIWORD(wParam)) / 120 * 60);
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostQuitMessage(0);
        if (wParam == VK_DOWN) ScrollBy(40);
        if (wParam == VK_UP) ScrollBy(-40);
        // A page is 40 pixels less than the window's height, so a strip of the old view stays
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
    // The height is 0 until the first paint, so nothing scrolls before then. A sheet of 1500 in a
    // window of 1080 stops at 420; the max keeps clamp's upper bound from falling below 0.
    const int most = std::max(0, sheetHeight_ - GetClientRect().Height());
    scroll_ = std::clamp(scroll_ + dy, 0, most);
    Invalidate(false);
  }

  KxFontManager& fonts_;
  int scroll_ = 0;
  int sheetHeight_ = 0;
};

// The sheet as a gallery: one window as large as the screen.
class FontSheetGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override {
    const SIZE screen = Screen::Get().Size();
    window_ = std::make_unique<FontDemoWindow>(session.fonts);
    if (!window_->Create("", "Tavelon", WS_POPUP | WS_VISIBLE, {0, 0, screen.cx, screen.cy}, nullptr)) {
      error = "cannot make the font sheet's window";
      return false;
    }
    window_->SetFocus();
    return true;
  }
  ~FontSheetGallery() override {
    if (window_ && window_->IsAlive()) window_->DestroyWindow();
  }

 private:
  std::unique_ptr<FontDemoWindow> window_;
};

}  // namespace

std::unique_ptr<Gallery> MakeFontSheetGallery() { return std::make_unique<FontSheetGallery>(); }
