// startup_bench: how long the program takes from its start to its first
// frame on the desktop, and what it costs while it shows a still picture.
// Needs an X display (`xvfb-run -a -s "-screen 0 1280x1024x24" startup_bench`,
// which `make bench` does when DISPLAY is not set).
//
//   startup_bench [RUNS]
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/spawn.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Processor time a process has used so far, in clock ticks.
long CpuTicks(pid_t pid) {
  std::istringstream stat(ReadAll("/proc/" + std::to_string(pid) + "/stat"));
  std::string field;
  long utime = 0, stime = 0;
  // The command name (field 2) has no blanks here; utime and stime are 14 and 15.
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "startup_bench: needs an X display (run it under xvfb-run -a)\n");
    return 2;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const std::string out = (std::filesystem::temp_directory_path() / "tavelon-startup-bench.txt").string();
  // A user of its own: the runs neither read nor change the real user's
  // profile and research folder, and hold their own lock.
  const auto home = std::filesystem::temp_directory_path() / ("tavelon-startup-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  const std::vector<std::string> user = {"XDG_CONFIG_HOME=" + (home / "config").string(),
                                         "XDG_DATA_HOME=" + (home / "data").string(),
                                         "XDG_RUNTIME_DIR=" + home.string()};

  // Start-up, phase by phase, as the program reports it.
  std::vector<double> window, fonts, drawn, shown, whole;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto pid = platform::SpawnProgram({TAVELON_BINARY, "--startup-report"}, {user, out});
    if (!pid || platform::WaitForProgram(*pid, 30000) != 0) {
      std::fprintf(stderr, "startup_bench: the program failed: %s\n", ReadAll(out).c_str());
      return 1;
    }
    whole.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    const std::string report = ReadAll(out);
    double w = 0, f = 0, d = 0, s = 0;
    const auto at = report.find("start-up");
    if (at == std::string::npos ||
        std::sscanf(report.c_str() + at,
                    "start-up (ms from start): splash %lf, fonts %lf, main screen drawn %lf, first frame "
                    "shown %lf",
                    &w, &f, &d, &s) != 4) {
      std::fprintf(stderr, "startup_bench: no report in: %s\n", report.c_str());
      return 1;
    }
    window.push_back(w), fonts.push_back(f), drawn.push_back(d), shown.push_back(s);
  }
  std::printf("start-up over %d runs, median ms from the program's start:\n", runs);
  std::printf("  splash on the desktop   %6.0f\n", Median(window));
  std::printf("  fonts open              %6.0f\n", Median(fonts));
  std::printf("  main screen drawn       %6.0f\n", Median(drawn));
  std::printf("  first frame shown       %6.0f\n", Median(shown));
  std::printf("  process start to exit   %6.0f\n", Median(whole));

  // Idle: the window open with a still picture.
  const auto pid = platform::SpawnProgram({TAVELON_BINARY}, {user, out});
  if (!pid) return 1;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const long before = CpuTicks(*pid);
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const long used = CpuTicks(*pid) - before;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ::kill(*pid, SIGTERM);
  platform::WaitForProgram(*pid, 5000);
  const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
  std::printf("idle with the window open: %.2f%% of a core (%ld ticks in %.1f s)\n",
              100.0 * static_cast<double>(used) / ticks / seconds, used, seconds);
  std::filesystem::remove(out);
  std::filesystem::remove_all(home);
  return 0;
}
