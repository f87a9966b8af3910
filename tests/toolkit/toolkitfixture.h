#pragma once
// The toolkit tests' names for the toolkit ground (support/ground/
// toolkitground.h: the program-wide objects made fresh, the toolkit's window
// factories, an item bank and a host window that pages are shown on); a
// recorder window that logs what listeners are sent; and images of one
// colour to draw with. New tests take ground::Hosted<ground::ToolkitGround>
// directly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/kxbmp.h"
#include "platform/dib.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "support/ground/toolkitground.h"
#include "support/testimages.h"
#include "toolkit/kxitembank.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"

namespace toolkittest {

struct Received {
  platform::UINT msg;
  platform::WPARAM wParam;
  platform::LPARAM lParam;
};

// A listener window that logs the toolkit messages it gets and may act on
// them.
class Recorder : public platform::Window {
 public:
  std::vector<Received> log;
  std::function<void(const Received&)> onMessage;

  bool Make(platform::Window* parent = nullptr) {
    return Create("", "recorder", parent ? platform::WS_CHILD : platform::WS_POPUP, {0, 0, 10, 10}, parent);
  }
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) override {
    if (msg >= platform::WM_USER && msg < platform::WM_USER + 0x100) {
      log.push_back({msg, w, l});
      if (onMessage) onMessage(log.back());
      return 0;
    }
    return Window::WindowProc(msg, w, l);
  }
  std::vector<int> Events(platform::UINT msg) const {
    std::vector<int> out;
    for (const Received& r : log)
      if (r.msg == msg) out.push_back(static_cast<int>(r.wParam));
    return out;
  }
};

// A 24-bit bitmap of one colour; `mask` halves are drawn by the callers.
inline std::unique_ptr<KxBmp> SolidImage(int width, int height, platform::COLORREF color) {
  return testing_support::ImageOf(width, height, [=](int, int) { return color; });
}

// The screen as it is now, composed once, for tests that read many pixels.
class Shot {
 public:
  Shot() { platform::Screen::Get().Composite(); }
  platform::COLORREF At(int x, int y) const { return platform::ToColorRef(platform::Screen::Get().Frame().At(x, y)); }
};

class ToolkitTest : public ground::Hosted<ground::ToolkitGround> {};

}  // namespace toolkittest
