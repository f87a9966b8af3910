// The file dialog's list over a folder of 10,000 files (--files N), half
// with Persian names, on the headless screen. Each step is timed on the
// steady clock:
//
//   open: the folder made current and listed (enumeration, sorting,
//         layout), then its first paint;
//   scroll: one column forward on the external scroll bar, with the paint;
//   keys: 1,000 moves of the selection with the arrow keys, with paints;
//   end: the jump to the last file, with its paint.
//
//   filedlg_bench [--files N] [--fonts LIBRARY-FOLDER]
//
// A frame is 16 ms; a step that stays under it shows no wait.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchscreen.h"
#include "controls/controlwindows.h"
#include "controls/filedlg/kxfdlist.h"
#include "foundation/libraryfontmanager.h"
#include "platform/filename.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "toolkit/kximgscrollbar.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

struct Times {
  std::vector<double> ms;
  double At(double p) const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
  }
};

void Row(const char* what, const Times& t) {
  std::printf("| %s | %zu | %.3f ms | %.3f ms | %.3f ms |\n", what, t.ms.size(), t.At(0.5), t.At(0.99), t.At(1.0));
}

constexpr const char* kWords[] = {"یادداشت", "کتاب", "شرح", "درس", "فهرست", "مقاله", "نامه", "پاسخ"};

}  // namespace

int main(int argc, char** argv) {
  int files = 10000;
  std::string fonts = TAVELON_LIBRARY_DIR;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--files") && i + 1 < argc) {
      files = std::max(10, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--fonts") && i + 1 < argc) {
      fonts = argv[++i];
    } else {
      std::fprintf(stderr, "usage: filedlg_bench [--files N] [--fonts LIBRARY-FOLDER]\n");
      return 2;
    }
  }
  const fs::path folder = fs::temp_directory_path() / ("tavelon-filedlg-bench-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "many");
  for (int i = 0; i < files; ++i) {
    const std::string name =
        i % 2 ? "notes " + std::to_string(i) + ".txt" : std::string(kWords[i % 8]) + " " + std::to_string(i) + ".txt";
    std::ofstream(folder / "many" / name) << "\n";
  }
  foundation::LibraryFontManager fontManager(fonts);
  if (!SetUpBenchScreen(fontManager, "filedlg_bench", fonts)) {
    fs::remove_all(folder);
    return 1;
  }
  platform::SetDriveRoot('F', folder.string());
  platform::Window host;
  host.Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 1024, 768}, nullptr);
  KxImgScrollBar bar(14, nullptr, nullptr, true, 0, 0, 1);
  bar.Create(0, {10, 156, 417, 170}, &host, 5);
  KxFDList list(1, 0, &bar, nullptr, KxColor{255, 252, 226}, KxColor{0, 0, 0});
  list.Create(0, {10, 33, 417, 156}, &host, 113);
  list.SetLanguage(foundation::Language::Persian, 90);

  std::printf("| step (%d files) | runs | median | 99th | worst |\n|---|---|---|---|---|\n", files);
  Times open, paint;
  for (int run = 0; run < 5; ++run) {
    auto t = Clock::now();
    list.SetFolder("F:\\many", true);
    open.ms.push_back(Ms(t));
    t = Clock::now();
    list.UpdateWindow();
    paint.ms.push_back(Ms(t));
  }
  Row("open the folder", open);
  Row("first paint", paint);
  Times scroll;
  for (int i = 0; i < 200; ++i) {
    const auto t = Clock::now();
    bar.Scroll(1, 0);
    list.UpdateWindow();
    scroll.ms.push_back(Ms(t));
  }
  Row("scroll one column", scroll);
  Times keys;
  list.SetFocus();
  list.Select(0);
  for (int i = 0; i < 1000; ++i) {
    const auto t = Clock::now();
    platform::InjectKeyPress(i % 3 ? platform::VK_DOWN : platform::VK_RIGHT);
    platform::PumpUntilIdle();
    keys.ms.push_back(Ms(t));
  }
  Row("arrow key", keys);
  Times end;
  for (int i = 0; i < 20; ++i) {
    const auto t = Clock::now();
    platform::InjectKeyPress(i % 2 ? platform::VK_HOME : platform::VK_END);
    platform::PumpUntilIdle();
    end.ms.push_back(Ms(t));
  }
  Row("Home or End", end);
  list.DestroyWindow();
  bar.DestroyWindow();
  host.DestroyWindow();
  platform::ClearDriveRoots();
  fs::remove_all(folder);
  return 0;
}
