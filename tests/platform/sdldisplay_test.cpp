// Opening the desktop display: a display that cannot be reached is a
// failed start, never a run with a window nobody sees.
#include "platform/sdl/sdldisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/desktoprequests.h"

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

// The window manager's close (SDL's close event and its quit) asks the
// program to close: the window stays, and the program decides. The
// termination signals are left to the program, not turned into a close.
TEST(SdlDisplay, AWindowManagersCloseIsARequestAndTheWindowStays) {
  EnvValue display("DISPLAY", ":99");
  EnvValue driver("SDL_VIDEODRIVER", "dummy");
  std::string error;
  auto opened = platform::SdlDisplay::Open(platform::ScreenSize{1024, 768}, "test", error);
  ASSERT_NE(opened, nullptr) << error;
  platform::TakeCloseRequest();
  for (const Uint32 type : {Uint32{SDL_WINDOWEVENT}, Uint32{SDL_QUIT}}) {
    SCOPED_TRACE(type);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_WINDOWEVENT) event.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    EXPECT_TRUE(opened->PumpEvents(0)) << "the window is still there";
    EXPECT_TRUE(platform::TakeCloseRequest());
    EXPECT_FALSE(platform::TakeEndRequest());
  }
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << signal << " was taken by SDL";
  }
  // An end request stops a wait for input at once.
  platform::RequestEnd();
  const Uint32 before = SDL_GetTicks();
  EXPECT_TRUE(opened->PumpEvents(-1));
  EXPECT_LT(SDL_GetTicks() - before, 400u);
  EXPECT_TRUE(platform::TakeEndRequest());
}

}  // namespace
