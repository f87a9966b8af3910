// The program's window on a real (virtual) X display, and how it finds its
// library.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/spawn.h"

namespace {

using platform::SpawnOptions;
using platform::SpawnProgram;
using platform::WaitForProgram;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    if (std::filesystem::exists(dirs.substr(at, end - at) + "/" + program)) return true;
    at = end + 1;
  }
  return false;
}

// The exit status, or -1 when the program has not ended within `seconds`.
int WaitFor(pid_t pid, int seconds) { return WaitForProgram(pid, seconds * 1000).value_or(-1); }

// Starts a program; -1 when it cannot be started.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out) {
  return SpawnProgram(args, SpawnOptions{env, out}).value_or(-1);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path Scratch(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("tavelon-app-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(p);
  return p;
}

// A virtual X display of its own for the test, on a number no other uses.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    for (int n = 90 + ::getpid() % 50; n < 400 && pid_ < 0; ++n) {
      if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      name_ = ":" + std::to_string(n);
      pid_ = Start({"Xvfb", name_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, "/dev/null");
      // Ready once a client can query it.
      for (int i = 0; i < 100 && pid_ > 0; ++i) {
        const pid_t probe = Start({"xdpyinfo", "-display", name_}, {}, "/dev/null");
        if (probe > 0 && WaitFor(probe, 5) == 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      WaitFor(pid_, 5);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

TEST(Program, AWindowDestroyedByAnotherProgramEndsItAsACloseDoes) {
  if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("xdpyinfo"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  const auto dir = Scratch("close");
  const pid_t program = Start({TAVELON_BINARY}, {"DISPLAY=" + display.Name()}, (dir / "out.txt").string());
  ASSERT_GT(program, 0);
  const pid_t closer = Start({"xdotool", "search", "--sync", "--name", "^Tavelon$", "windowclose"},
                             {"DISPLAY=" + display.Name()}, (dir / "xdotool.txt").string());
  ASSERT_GT(closer, 0);
  EXPECT_EQ(WaitFor(closer, 20), 0) << ReadAll((dir / "xdotool.txt").string());
  const int status = WaitFor(program, 20);
  if (status < 0) ::kill(program, SIGKILL), WaitFor(program, 5);
  EXPECT_EQ(status, 0) << ReadAll((dir / "out.txt").string());
  std::filesystem::remove_all(dir);
}

TEST(Program, TakesItsLibraryFromTheEnvironment) {
  // Headless (a screenshot): the font manager says which folder it looked in.
  const auto dir = Scratch("library");
  const std::string library = (dir / "elsewhere").string();
  const pid_t program = Start({TAVELON_BINARY, "--screenshot", (dir / "shot.png").string()},
                              {"TAVELON_LIBRARY=" + library}, (dir / "out.txt").string());
  ASSERT_GT(program, 0);
  EXPECT_EQ(WaitFor(program, 30), 0);
  EXPECT_NE(ReadAll((dir / "out.txt").string()).find("no fonts in " + library), std::string::npos)
      << ReadAll((dir / "out.txt").string());
  std::filesystem::remove_all(dir);
}

}  // namespace
