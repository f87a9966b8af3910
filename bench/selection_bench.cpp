// selection_bench: how long other programs take to read a long selection
// of the notepad from the desktop's primary selection, one reader alone
// and ten at once, and how much memory the program takes on while they
// read. Needs an X display (`xvfb-run -a -s "-screen 0 1280x1024x24"
// selection_bench`), xdotool and xclip.
//
//   selection_bench [ROUNDS] [--bytes N] [--library DIR]
//
// A note of N bytes (5 MB) of Persian and Latin lines is pasted into the
// notepad from the desktop's clipboard (xclip), a part at a time, and
// selected whole; each round then times one `xclip -o -selection primary` to its
// end, and ten started at once to the end of the last, and checks that
// every reader got the whole text. The program's anonymous resident memory
// is sampled every few milliseconds while the ten read.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "benchprocess.h"
#include "platform/spawn.h"
#include "touchprobe.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// xclip offers a longer copy in pieces.
constexpr std::size_t kLargestPaste = 900 * 1000;

double MsSince(SteadyClock::time_point t0) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

// Waits until the program has used next to no processor time for half a
// second (a paste of megabytes takes a while); false after `seconds`.
bool AwaitQuiet(pid_t pid, int seconds) {
  const auto end = SteadyClock::now() + std::chrono::seconds(seconds);
  while (SteadyClock::now() < end) {
    const double before = bench::CpuNs(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (bench::CpuNs(pid) - before < 5e6) return true;
  }
  return false;
}

// Readers of the primary selection started at once, each writing into its
// file, run until the last ended (five minutes at the most; one still
// running then is killed), with `sample` called while they run.
struct Readers {
  double ms = 0;  // from the first start to the last end
  int whole = 0;  // those that ended well with every byte
};
Readers ReadAtOnce(
    const std::vector<fs::path>& files, const std::string& expected, const std::function<void()>& sample = [] {}) {
  const auto t0 = SteadyClock::now();
  std::vector<std::optional<pid_t>> readers;
  for (const fs::path& file : files)
    readers.push_back(platform::SpawnProgram({"xclip", "-o", "-selection", "primary"}, {{}, file.string()}));
  std::vector<std::optional<int>> status(files.size());
  for (bool running = true; running && MsSince(t0) < 300000;) {
    sample();
    running = false;
    for (std::size_t i = 0; i < readers.size(); ++i) {
      if (readers[i] && !status[i]) status[i] = platform::WaitForProgram(*readers[i], 0);
      if (readers[i] && !status[i]) running = true;
    }
    if (running) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Readers out{MsSince(t0), 0};
  for (std::size_t i = 0; i < readers.size(); ++i) {
    if (readers[i] && !status[i]) bench::KillAndReap(*readers[i]);
    if (status[i] == 0 && (expected.empty() || bench::ReadAll(files[i].string()) == expected)) ++out.whole;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::HasDisplay("selection_bench")) return 2;
  if (!bench::OnPath("xdotool") || !bench::OnPath("xclip")) {
    std::fprintf(stderr, "selection_bench: needs xdotool and xclip (tools/install-deps.sh)\n");
    return 2;
  }
  int rounds = 5;
  std::size_t bytes = 5 * 1024 * 1024;
  std::string library;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--library" && i + 1 < argc)
      library = argv[++i];
    else if (arg == "--bytes" && i + 1 < argc)
      bytes = std::strtoul(argv[++i], nullptr, 10);
    else if (std::atoi(arg.c_str()) > 0)
      rounds = std::atoi(arg.c_str());
    else {
      std::fprintf(stderr, "usage: selection_bench [ROUNDS] [--bytes N] [--library DIR]\n");
      return 2;
    }
  }
  std::printf("load average %s at the start\n", bench::LoadAverage().c_str());
  PrintTouchProbe();
  const fs::path home = fs::temp_directory_path() / ("tavelon-selection-bench-" + std::to_string(::getpid()));
  fs::create_directories(home);
  const std::vector<std::string> user = bench::UserUnder(home);
  std::vector<std::string> program = {TAVELON_BINARY, "--lang", "fa"};
  if (!library.empty()) program.push_back(library);

  std::string note;
  for (int line = 0; note.size() < bytes; ++line)
    note += "سطری از یادداشتی بلند با https://example.org/page/" + std::to_string(line) + "\n";
  std::ofstream(home / "note.txt", std::ios::binary) << note;

  const auto pid = platform::SpawnProgram(program, {user, (home / "out.txt").string()});
  if (!pid) return 1;
  int failed = 0;
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "selection_bench: %s\n", what);
    failed = 1;
  };
  if (!bench::XDoTool({"search", "--sync", "--name", "^Tavelon$"}) || !AwaitQuiet(*pid, 30) || !bench::FocusProgram()) {
    fail("the program's window never came");
  } else {
    for (const char* keys : {"l", "alt+5"}) {
      bench::XDoTool({"key", keys});
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      AwaitQuiet(*pid, 30);
    }
    // Pasted from another program's copies, which xclip offers until it
    // is ended, each small enough to go in one piece: the clipboard is
    // read by SDL, which takes no text in pieces.
    for (std::size_t at = 0; at < note.size() && !failed;) {
      std::size_t end = std::min(note.size(), at + kLargestPaste);
      if (end < note.size()) end = note.rfind('\n', end - 1) + 1;
      std::ofstream(home / "copied.txt", std::ios::binary) << note.substr(at, end - at);
      at = end;
      const auto offer =
          platform::SpawnProgram({"xclip", "-quiet", "-selection", "clipboard", "-i", (home / "copied.txt").string()},
                                 {{}, (home / "offer.txt").string()});
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (!offer || !bench::XDoTool({"key", "ctrl+v"}) || !AwaitQuiet(*pid, 120)) fail("the note could not be pasted");
      if (offer) {
        ::kill(*offer, SIGTERM);
        platform::WaitForProgram(*offer, 5000);
      }
    }
    if (!failed && (!bench::XDoTool({"key", "ctrl+a"}) || !AwaitQuiet(*pid, 30)))
      fail("the note could not be selected");
  }
  // The text a reader gets, read once before the rounds.
  std::string expected;
  if (!failed) {
    const Readers first = ReadAtOnce({home / "first.txt"}, "");
    expected = bench::ReadAll((home / "first.txt").string());
    if (first.whole != 1 || expected.size() != note.size()) fail("the selection is not the note pasted");
    std::printf("the selection: %zu bytes of UTF-8, read first in %.1f ms\n", expected.size(), first.ms);
  }
  std::vector<double> alone, ten, grown;
  constexpr int kTen = 10;
  int incomplete = 0;
  for (int round = 0; round < rounds && !failed; ++round) {
    const Readers one = ReadAtOnce({home / "alone.txt"}, expected);
    if (one.whole != 1) fail("a reader alone did not get the whole text");
    alone.push_back(one.ms);
    std::vector<fs::path> files;
    for (int i = 0; i < kTen; ++i) files.push_back(home / ("reader" + std::to_string(i) + ".txt"));
    const long before = bench::StatusKb(*pid, "RssAnon:");
    long most = before;
    const Readers all = ReadAtOnce(files, expected, [&] { most = std::max(most, bench::StatusKb(*pid, "RssAnon:")); });
    ten.push_back(all.ms);
    grown.push_back(static_cast<double>(most - before) / 1024.0);
    incomplete += kTen - all.whole;
  }
  if (!failed) {
    std::printf("over %d rounds, medians:\n", rounds);
    std::printf("  %-46s %8.1f ms\n", "one reader, start to end", bench::Median(alone));
    std::printf("  %-46s %8.1f ms\n", "ten readers at once, start to the last end", bench::Median(ten));
    std::printf("  %-46s %8.1f MB (at the most %.1f MB)\n", "the program's memory grown while ten read",
                bench::Median(grown), grown.empty() ? 0.0 : *std::max_element(grown.begin(), grown.end()));
    std::printf("  %-46s %8d of %d\n", "readers of the ten without the whole text", incomplete, kTen * rounds);
  }
  ::kill(*pid, SIGTERM);
  platform::WaitForProgram(*pid, 5000);
  std::printf("load average %s at the end\n", bench::LoadAverage().c_str());
  fs::remove_all(home);
  return failed;
}
