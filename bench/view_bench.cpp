// Paging through a long book: builds a book of thousands of pages of
// composed Persian text (footnote links, headings, poems, Arabic
// quotations) with the library builder into a temporary folder and opens it
// through the data provider. First the layout alone fills an 800x600 text
// area page after page to the book's end; then a real text view window on
// the headless screen pages with Page Down from the top to the end and back
// with Page Up, each key laying the page out and painting it. Both time
// each page.
//
//   view_bench [--layout-only] [--paragraphs N] [--fonts LIBRARY-FOLDER]
//
// --layout-only skips the window. The fonts come from the build's library
// folder.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benchbook.h"
#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"
#include "foundation/libraryfontmanager.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "toolkit/toolkitservices.h"
#include "view/kxview.h"
#include "view/booktables.h"
#include "view/viewcore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kBook = 0;

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void PrintTimes(const char* what, const std::vector<double>& ms) {
  std::printf("%s: %zu pages, median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n", what, ms.size(),
              Percentile(ms, 0.5), Percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()));
}

// The first visible line as one number that grows down the book.
long TopOf(const KxView& view) {
  const KxLineInfo& line = view.Data().GetLineInfo(view.Engine().GetFirstVisLine());
  return static_cast<long>(line.parag) * 100000 + line.lineNo;
}

// A text view with its own bar in an 800x600 window pages through the book:
// each key press is taken, laid out and painted before the clock stops.
bool PageThroughWindow(KxBookParag& book, KxFontManager& fonts, std::vector<double>& down, std::vector<double>& up) {
  platform::ResetWindowSystem();
  platform::Screen::Get().SetSize(1024, 768);
  toolkit::Services::Get().fonts = &fonts;
  platform::Window host;
  if (!host.Create("", "bench", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, kWidth + 40, kHeight + 40}, nullptr))
    return false;
  KxView view(&book, nullptr, &fonts, 2);
  if (!SetUpBookTables(view)) return false;
  view.SetAlignment(3);
  if (!view.Create({10, 10, 10 + kWidth, 10 + kHeight}, &host, 1)) return false;
  view.SetFocus();
  platform::PumpUntilIdle();
  auto page = [&](int key, std::vector<double>& times) {
    for (;;) {
      const long before = TopOf(view);
      const auto start = Clock::now();
      platform::InjectKeyPress(key);
      platform::PumpUntilIdle();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (TopOf(view) == before) break;
      times.push_back(ms);
    }
  };
  page(platform::VK_NEXT, down);
  page(platform::VK_PRIOR, up);
  const bool ok = !down.empty() && TopOf(view) == 0;
  view.DestroyWindow();
  host.DestroyWindow();
  platform::ResetWindowSystem();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool layoutOnly = false;
  int paragraphs = 12000;
  std::string fonts = TAVELON_LIBRARY_DIR;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--layout-only")) {
      layoutOnly = true;
    } else if (!std::strcmp(argv[i], "--paragraphs") && i + 1 < argc) {
      paragraphs = std::max(8, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--fonts") && i + 1 < argc) {
      fonts = argv[++i];
    } else {
      std::fprintf(stderr, "usage: view_bench [--layout-only] [--paragraphs N] [--fonts LIBRARY-FOLDER]\n");
      return 2;
    }
  }

  const fs::path folder = fs::temp_directory_path() / ("tavelon-view-bench-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string error;
  const auto buildStart = Clock::now();
  if (!BuildLongBook(folder, paragraphs, error)) {
    std::fprintf(stderr, "view_bench: the book could not be built: %s\n", error.c_str());
    fs::remove_all(folder);
    return 1;
  }
  const double buildSeconds = std::chrono::duration<double>(Clock::now() - buildStart).count();

  KxTavlInfo info(folder.string() + "/");
  foundation::LibraryFontManager fontManager(fonts);
  if (!info.IsUsable() || !fontManager.OpenErabData()) {
    std::fprintf(stderr, "view_bench: %s\n",
                 info.IsUsable() ? ("no fonts in " + fonts).c_str() : info.LoadError().c_str());
    fs::remove_all(folder);
    return 1;
  }
  KxBookParag book(&info);
  book.SetBook(kBook);
  view::ViewCore view(&fontManager);
  if (!SetUpBookTables(view)) {
    std::fprintf(stderr, "view_bench: the formatting tables refused an entry\n");
    return 1;
  }
  view.SetAlignment(3);
  view.SetSource(&book, true, true);
  view.State().SetSize(kWidth, kHeight);
  view::LayoutEngine& engine = view.Engine();
  KxVDataManager& data = view.Data();

  // Page after page: each fill starts at the line after the last one the
  // previous page showed whole.
  std::vector<double> pageMs;
  std::int32_t parag = 0, line = 0;
  long lines = 0;
  const int count = book.GetParagCount();
  for (;;) {
    const auto start = Clock::now();
    engine.FillWindow(view::LayoutEngine::kForward, parag, line);
    pageMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    const int last = engine.GetLastVisLine();
    lines += last - engine.GetFirstVisLine() + 1;
    if (last + 1 < data.GetLineCount()) {
      parag = data.GetLineInfo(last + 1).parag;
      line = data.GetLineInfo(last + 1).lineNo;
    } else if (data.GetLineInfo(last).parag + 1 < count) {
      parag = data.GetLineInfo(last).parag + 1;
      line = 0;
    } else {
      break;
    }
  }
  std::vector<double> down, up;
  const bool painted = layoutOnly || PageThroughWindow(book, fontManager, down, up);
  fs::remove_all(folder);

  std::printf("view_bench: a book of %d paragraphs (built in %.1f s), %zu pages of %dx%d, %ld lines\n", count,
              buildSeconds, pageMs.size(), kWidth, kHeight, lines);
  PrintTimes("layout per page", pageMs);
  if (layoutOnly) return 0;
  if (!painted) {
    std::fprintf(stderr, "view_bench: the text view did not page through the book\n");
    return 1;
  }
  PrintTimes("layout and painting per page, Page Down", down);
  PrintTimes("layout and painting per page, Page Up", up);
  return 0;
}
