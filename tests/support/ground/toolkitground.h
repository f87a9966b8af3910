#pragma once
// The first layer of the test ground, under every screen test: the
// program-wide objects, made fresh before each test and put back after it,
// here and nowhere else.
//   environment    HOME, XDG_* and the program's own variables as they were
//   profile        a fresh one in memory
//   clock          the virtual clock (a source a test set is dropped)
//   reports        the developer report handler as it was
//   services       foundation's services at their defaults, no string
//                  converter
//   window system  empty, the screen 1024 x 768
//   toolkit        its window factories only, its services empty
// Tests that show items of their own take the ground with a host
// (Hosted<ToolkitGround>, Hosted<EditorGround>): a visible host window for
// the items and an item bank for them. The layers that show the program's
// main window have no host.
// A test registers the window factories of the libraries it tests in its
// own SetUp (controls::RegisterControlWindows() ...).
#include <gtest/gtest.h>

#include <memory>

#include "foundation/devreport.h"
#include "foundation/kxstrings.h"
#include "foundation/services.h"
#include "platform/clock.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "support/ground/environment.h"
#include "toolkit/kxitembank.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"

namespace ground {

class ToolkitGround : public ::testing::Test {
 protected:
  void SetUp() override {
    reports_ = foundation::SetDevReportHandler(nullptr);
    foundation::SetDevReportHandler(reports_);
    platform::Clock::SetSource({});
    platform::ResetWindowSystem();
    platform::Screen::Get().SetSize(1024, 768);
    platform::SetAppProfile(std::make_unique<platform::Profile>());
    foundation::Services::Reset();
    foundation::SetStringConverter(nullptr);
    toolkit::ClearWindowFactories();
    toolkit::RegisterToolkitWindows();
    toolkit::Services::Get() = {};
  }
  void TearDown() override {
    toolkit::Services::Get() = {};
    toolkit::ClearWindowFactories();
    platform::ResetWindowSystem();
    foundation::SetStringConverter(nullptr);
    foundation::Services::Reset();
    platform::SetAppProfile(std::make_unique<platform::Profile>());
    platform::Clock::SetSource({});
    foundation::SetDevReportHandler(reports_);
    environment_.Restore();
  }

 private:
  KeptEnvironment environment_;
  foundation::DevReportHandler reports_;
};

// A ground with a visible host window (800 x 600 at the screen's corner)
// that a test shows its items on, and an item bank for them.
template <class Ground>
class Hosted : public Ground {
 protected:
  void SetUp() override {
    Ground::SetUp();
    ASSERT_TRUE(host.Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 800, 600}, nullptr));
  }
  void TearDown() override {
    bank.reset();
    host.DestroyWindow();
    Ground::TearDown();
  }

  platform::Window host;
  std::unique_ptr<KxItemBank> bank = std::make_unique<KxItemBank>();
};

}  // namespace ground
