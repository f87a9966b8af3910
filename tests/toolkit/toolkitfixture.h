#pragma once
// The ground of the toolkit tests: a fresh window system and profile, the
// toolkit's window factories, an item bank and a host window that pages
// are shown on; a recorder window that logs what listeners are sent; and
// images of one colour to draw with.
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

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    platform::Screen::Get().SetSize(1024, 768);
    platform::SetAppProfile(std::make_unique<platform::Profile>());
    toolkit::ClearWindowFactories();
    toolkit::RegisterToolkitWindows();
    toolkit::Services::Get() = {};
    ASSERT_TRUE(host.Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 800, 600}, nullptr));
  }
  void TearDown() override {
    bank.reset();
    host.DestroyWindow();
    toolkit::Services::Get() = {};
    toolkit::ClearWindowFactories();
    platform::ResetWindowSystem();
  }

  platform::Window host;
  std::unique_ptr<KxItemBank> bank = std::make_unique<KxItemBank>();
};

}  // namespace toolkittest
