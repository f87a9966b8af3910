// The annotations' texts: a text file of about 900 KB holding 9,000
// annotation texts, each read by its record's range as the list of
// annotations reads them, in file order and in a scattered order. Then the
// annotation list over the sample library: an address file of 10,000
// records appended out of order is loaded and sorted and its first screen
// of rows made, as the list opens; each one-row scroll makes the row it
// brings in. Last the highlight manager's list of places: a category's
// address file of 10,000 places appended out of order, loaded, sorted and
// its rows made the same way.
//
//   marks_bench [--texts N] [--annotations N] [--places N]
//
// A text costs what its own bytes cost, whatever the size of the file.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "foundation/libraryfontmanager.h"
#include "marks/annottext.h"
#include "marks/kxannotparag.h"
#include "marks/kxclradrparag.h"
#include "marks/tavlmarklibrary.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "shell/markdialogs/kxannotrows.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"
#include "view/kxtabview.h"
#include "view/viewwindows.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The rows a screen of the annotation list shows (146 pixels of rows).
constexpr int kScreenRows = 8;

void ListBench(const fs::path& folder, int count) {
  KxTavlInfo info(TAVELON_LIBRARY_DIR);
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  const marks::TavlMarkLibrary library(info, fonts, KxConverter::Program());
  const std::string path = (folder / "TvAntAdr.cdf").string();
  {
    std::mt19937 random(44);
    std::string file(1, '\0');  // appended to: not sorted
    for (int i = 0; i < count; ++i) {
      KxAnotData d;
      d.markId = i + 1;
      d.book = static_cast<std::int16_t>(random() % 75);
      d.section = 0;
      d.page = static_cast<std::int16_t>(random() % 300);
      char packed[KxAnotData::Size];
      d.Pack(reinterpret_cast<std::uint8_t*>(packed));
      file.append(packed, sizeof packed);
    }
    std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  KxAnnotParag store(path, 146, &library);
  const auto t = Clock::now();
  store.SetLoaded(true);
  std::size_t bytes = 0;
  for (int row = 0; row < kScreenRows; ++row) bytes += std::strlen(store.GetItemText(row));
  const double open = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  std::vector<double> steps;
  for (int row = kScreenRows; row < store.GetCount(); ++row) {
    const auto s = Clock::now();
    bytes += std::strlen(store.GetItemText(row));
    steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count());
  }
  if (bytes == 0 || store.GetCount() != count) std::fprintf(stderr, "marks_bench: the list lost rows\n");
  std::sort(steps.begin(), steps.end());
  std::printf("\n%d annotations in the list\n\n| step | ms |\n|---|---:|\n", count);
  std::printf("| open: load, sort, first screen of rows | %.3f |\n", open);
  std::printf("| one-row scroll, median | %.4f |\n", steps[steps.size() / 2]);
  std::printf("| one-row scroll, worst | %.4f |\n", steps.back());

  // The list view as the page shows it, on the headless screen: each
  // Down is taken, laid out and painted before the clock stops.
  platform::ResetWindowSystem();
  platform::Screen::Get().SetSize(1024, 768);
  toolkit::RegisterToolkitWindows();
  view::RegisterViewWindows();
  toolkit::Services::Get().fonts = &fonts;
  {
    platform::Window host;
    host.Create("", "bench", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 300, 200}, nullptr);
    KxItemBank bank;
    KxAnnotRows rows(&store);
    KxTabScrollBar bar(&bank, "AnLiScrl", 222, 10, 230, 156, 10, nullptr, nullptr, false, 0, 100, 10, -1063, nullptr);
    KxTabView list(&bank, 10, 10, 217, 156, "AnotList", &rows, &bar, 0, -1);
    list.SetFlag1(true);
    list.SelectFontGroup(list.AddFontGroup(90, 90, foundation::Language::Persian), foundation::Language::Persian);
    list.SetDynamicLineSpace(2);
    const auto shown = Clock::now();
    bar.CreateWindow(&host);
    list.CreateWindow(&host);
    platform::PumpUntilIdle();
    const double first = std::chrono::duration<double, std::milli>(Clock::now() - shown).count();
    list.SetFocus(false);
    platform::PumpUntilIdle();
    std::vector<double> moves;
    for (int i = 0; i < 2000; ++i) {
      const auto m = Clock::now();
      platform::InjectKeyPress(i % 400 < 200 ? platform::VK_DOWN : platform::VK_NEXT);
      platform::PumpUntilIdle();
      moves.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m).count());
    }
    const int reached = list.GetCaretParagNo();
    std::sort(moves.begin(), moves.end());
    std::printf("| list view: first screen painted | %.3f |\n", first);
    std::printf("| list view: a Down or Page Down with its paint, median | %.3f |\n", moves[moves.size() / 2]);
    std::printf("| list view: a Down or Page Down with its paint, worst | %.3f |\n", moves.back());
    if (reached < 100) std::fprintf(stderr, "marks_bench: the list did not move (row %d)\n", reached);
    list.DestroyWindow();
    bar.DestroyWindow();
    host.DestroyWindow();
  }
  platform::ResetWindowSystem();
  store.SetLoaded(false);
}

void HighlightBench(const fs::path& folder, int count) {
  KxTavlInfo info(TAVELON_LIBRARY_DIR);
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  const marks::TavlMarkLibrary library(info, fonts, KxConverter::Program());
  {
    // Appended while the list is not loaded, as the picker files them.
    KxClrAdrParag filing(folder.string(), "HlA", 146, &library);
    filing.SetCategory(1);
    std::mt19937 random(45);
    for (int i = 0; i < count; ++i)
      filing.Add(static_cast<int>(random() % 75), 0, static_cast<int>(random() % 300), i + 1);
  }
  KxClrAdrParag places(folder.string(), "HlA", 146, &library);
  places.SetCategory(1);
  const auto t = Clock::now();
  places.SetLoaded(true);
  std::size_t bytes = 0;
  for (int row = 0; row < kScreenRows; ++row)
    if (const char* text = places.GetParagText(row)) bytes += std::strlen(text);
  const double open = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  std::vector<double> steps;
  for (int row = kScreenRows; row < places.GetParagCount(); ++row) {
    const auto s = Clock::now();
    if (const char* text = places.GetParagText(row)) bytes += std::strlen(text);
    steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count());
  }
  if (bytes == 0 || places.GetParagCount() != count || steps.empty())
    std::fprintf(stderr, "marks_bench: the list of places lost rows\n");
  std::sort(steps.begin(), steps.end());
  std::printf("\n%d highlighted places in a category\n\n| step | ms |\n|---|---:|\n", count);
  std::printf("| open: load, sort, first screen of rows | %.3f |\n", open);
  if (!steps.empty()) {
    std::printf("| one-row scroll, median | %.4f |\n", steps[steps.size() / 2]);
    std::printf("| one-row scroll, worst | %.4f |\n", steps.back());
  }
  places.SetLoaded(false);
}

}  // namespace

int main(int argc, char** argv) {
  int texts = 9000, annotations = 10000, highlighted = 10000;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--texts") && i + 1 < argc) {
      texts = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--annotations") && i + 1 < argc) {
      annotations = std::max(10, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--places") && i + 1 < argc) {
      highlighted = std::max(10, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: marks_bench [--texts N] [--annotations N] [--places N]\n");
      return 2;
    }
  }
  const fs::path folder = fs::temp_directory_path() / ("marks_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "TvAntDat.cdf").string();
  std::vector<KxAnotData> records;
  {
    std::ofstream out(path, std::ios::binary);
    std::int32_t at = 0;
    for (int i = 0; i < texts; ++i) {
      const std::string text = "annotation " + std::to_string(i) + " " + std::string(80 + i % 40, 'x');
      out.write(text.c_str(), static_cast<std::streamsize>(text.size() + 1));
      KxAnotData d;
      d.textOffset = at;
      d.textLength = static_cast<std::int32_t>(text.size() + 1);
      records.push_back(d);
      at += d.textLength;
    }
  }
  std::printf("text file: %ju bytes, %d texts\n\n| step | ms |\n|---|---:|\n", fs::file_size(path), texts);
  auto readAll = [&](const std::vector<KxAnotData>& order) {
    std::size_t bytes = 0;
    const auto t = Clock::now();
    for (const KxAnotData& d : order) bytes += marks::ReadAnnotText(path, d).text.size();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    if (bytes == 0) std::fprintf(stderr, "marks_bench: no text read\n");
    return ms;
  };
  std::printf("| every text, in file order | %.3f |\n", readAll(records));
  std::vector<KxAnotData> scattered = records;
  std::shuffle(scattered.begin(), scattered.end(), std::mt19937(35));
  const double ms = readAll(scattered);
  std::printf("| every text, scattered | %.3f |\n", ms);
  std::printf("| one text (each, scattered) | %.4f |\n", ms / texts);
  ListBench(folder, annotations);
  HighlightBench(folder, highlighted);
  fs::remove_all(folder);
  return 0;
}
