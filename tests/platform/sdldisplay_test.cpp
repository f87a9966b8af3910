// Opening the desktop display: a display that cannot be reached is a
// failed start, never a run with a window nobody sees.
#include "platform/sdl/sdldisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the test's length (null: unset).
class EnvValue {
 public:
  EnvValue(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvValue() {
    if (was_)
      ::setenv(name_.c_str(), was_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> was_;
};

// An X display number no server listens on.
std::string UnusedDisplay() {
  for (int n = 600;; ++n)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return ":" + std::to_string(n);
}

TEST(SdlDisplay, ADisplayThatCannotBeReachedFailsTheOpening) {
  const std::string name = UnusedDisplay();
  EnvValue display("DISPLAY", name.c_str());
  EnvValue wayland("WAYLAND_DISPLAY", nullptr);
  EnvValue driver("SDL_VIDEODRIVER", nullptr);
  std::string error;
  auto opened = platform::SdlDisplay::Open(platform::ScreenSize{1024, 768}, "test", error);
  EXPECT_EQ(opened, nullptr) << "a display in memory stood in for " << name;
  EXPECT_NE(error.find("cannot be reached"), std::string::npos) << error;
  EXPECT_NE(error.find(name), std::string::npos) << error;
}

}  // namespace
