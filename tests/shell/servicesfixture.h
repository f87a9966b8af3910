#pragma once
// A test over the sample library with the shell's services installed (its
// string conversions, collation and page word, which the provider asks
// for) and a profile in memory, without any window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/kxtavlinfo.h"
#include "platform/profile.h"
#include "shell/shellservices.h"

namespace shell::test {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetAppProfile(std::make_unique<platform::Profile>());
    shell::ShellServices::Install();
  }
  void TearDown() override { shell::ShellServices::Uninstall(); }
  KxTavlInfo provider{std::string(TAVELON_LIBRARY_DIR) + "/"};
};

}  // namespace shell::test
