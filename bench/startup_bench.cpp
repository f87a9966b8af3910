// startup_bench: how long the program takes from its start to its first
// frame on the desktop, what memory and page faults its screens cost, and
// what it costs while it shows a still picture on each of them.
// Needs an X display (`xvfb-run -a -s "-screen 0 1280x1024x24" startup_bench`,
// which `make bench` does when DISPLAY is not set); the pages are opened
// with xdotool, as a user's keys.
//
//   startup_bench [RUNS] [--library DIR] [--idle SECONDS]
//
// Each run's load average and the machine's cost of touching fresh memory
// (100 MB mapped and written once, then again) are printed beside the
// figures: on a loaded machine a page fault costs many times what it costs
// on a quiet one, and the program's start is mostly faults and waits.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "benchprocess.h"
#include "platform/spawn.h"
#include "touchprobe.h"

namespace {

using bench::CpuNs;
using bench::LoadAverage;
using bench::Median;
using bench::MinorFaults;
using bench::OnPath;
using bench::ReadAll;
using bench::StatusKb;
using bench::XDoTool;
using SteadyClock = std::chrono::steady_clock;

// Waits for a child (at most `timeoutMs`); its exit status and the page
// faults of its whole life. A child that has not ended by then is killed
// and reaped, so that no run goes on beside the next.
std::optional<int> WaitWithFaults(pid_t child, int timeoutMs, long& faults) {
  rusage use{};
  const std::optional<int> status = platform::WaitForProgram(child, timeoutMs, &use);
  if (!status) {
    bench::KillAndReap(child);
    return std::nullopt;
  }
  faults = use.ru_minflt;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::HasDisplay("startup_bench")) return 2;
  int runs = 20;
  double idleSeconds = 10;
  std::string library;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--library" && i + 1 < argc)
      library = argv[++i];
    else if (arg == "--idle" && i + 1 < argc)
      idleSeconds = std::max(1.0, std::atof(argv[++i]));
    else if (std::atoi(arg.c_str()) > 0)
      runs = std::atoi(arg.c_str());
    else {
      std::fprintf(stderr, "usage: startup_bench [RUNS] [--library DIR] [--idle SECONDS]\n");
      return 2;
    }
  }
  std::printf("load average %s at the start\n", LoadAverage().c_str());
  PrintTouchProbe();
  const std::string out = (std::filesystem::temp_directory_path() / "tavelon-startup-bench.txt").string();
  const auto home = std::filesystem::temp_directory_path() / ("tavelon-startup-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  const std::vector<std::string> user = bench::UserUnder(home);
  std::vector<std::string> program = {TAVELON_BINARY};
  if (!library.empty()) program.push_back(library);

  // Start-up, phase by phase, as the program reports it.
  std::vector<double> window, fonts, drawn, shown, whole, faults;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = SteadyClock::now();
    std::vector<std::string> reporting = program;
    reporting.insert(reporting.begin() + 1, "--startup-report");
    const auto pid = platform::SpawnProgram(reporting, {user, out});
    long faulted = 0;
    if (!pid || WaitWithFaults(*pid, 30000, faulted) != 0) {
      std::fprintf(stderr, "startup_bench: the program failed: %s\n", ReadAll(out).c_str());
      return 1;
    }
    whole.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count());
    faults.push_back(static_cast<double>(faulted));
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
  std::printf("  page faults, start to exit %6.0f\n", Median(faults));

  // The window open with a still picture: its memory, faults and idle
  // processor time at the main screen, then on each page of the library
  // as a user opens them.
  const auto pid = platform::SpawnProgram(program, {user, out});
  if (!pid) return 1;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  auto report = [&](const char* where) {
    const double before = CpuNs(*pid);
    const auto t0 = SteadyClock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    const double used = CpuNs(*pid) - before;
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - t0).count();
    std::printf("%-24s resident %6.1f MB (own %5.1f MB, files %5.1f MB), %6ld faults, idle %.2f%% of a core\n", where,
                StatusKb(*pid, "VmRSS:") / 1024.0, StatusKb(*pid, "RssAnon:") / 1024.0,
                StatusKb(*pid, "RssFile:") / 1024.0, MinorFaults(*pid), 100.0 * used / 1e9 / seconds);
    std::fflush(stdout);
  };
  report("main screen");
  if (!OnPath("xdotool")) {
    std::printf("(the pages need xdotool: tools/install-deps.sh)\n");
  } else {
    const bool focused = bench::FocusProgram();
    const std::vector<std::pair<const char*, const char*>> pages = {
        {"l", "library: book view"}, {"alt+2", "search page"}, {"alt+3", "text and commentary"},
        {"alt+4", "dictionary"},     {"alt+5", "notepad"},     {"alt+1", "book view again"}};
    for (const auto& [keys, name] : pages) {
      if (!focused || !XDoTool({"key", keys})) {
        std::printf("(xdotool could not press %s)\n", keys);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      report(name);
    }
  }
  ::kill(*pid, SIGTERM);
  platform::WaitForProgram(*pid, 5000);
  std::printf("load average %s at the end\n", LoadAverage().c_str());
  std::filesystem::remove(out);
  std::filesystem::remove_all(home);
  return 0;
}
