// Printing the longest book of the sample library to a PDF file through the
// program's print object: pagination, layout and drawing of every page,
// the fonts embedded, the file written. Reports pages a second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/kxtavlinfo.h"
#include "platform/printerdc.h"
#include "platform/profile.h"
#include "shell/kxapppage.h"
#include "shell/kxtavelprint.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/kxtvprnabort.h"
#include "shell/reportheader.h"
#include "shell/shellservices.h"

// Finds the book with the most paragraphs, joins its print text into one string and prints that
// string seven times to the same temporary PDF, timing each run. The string is built once, outside
// the timing, so the rates cover the print call alone. The shell services are installed before the
// library is opened and taken down after the print fonts are removed.
int main() {
  platform::SetAppProfile(std::make_unique<platform::Profile>());
  KxTvlLang::Program().SetLanguage(foundation::Language::Persian);
  shell::ShellServices::Install();
  KxTavlInfo provider(std::string(TAVELON_LIBRARY_DIR) + "/");
  int longest = -1;
  std::int32_t most = 0;
  for (int book = 0; book < 75; ++book) {
    const std::int32_t first = provider.GetBookFirstParag(book), end = provider.GetBookParagEnd(book);
    // A negative first paragraph rules a book out. The strict comparison keeps the first of
    // equally long books and never picks an empty one.
    if (first >= 0 && end - first > most) {
      most = end - first;
      longest = book;
    }
  }
  if (longest < 0) {
    std::fprintf(stderr, "print_bench: no book in the sample library\n");
    return 1;
  }
  std::string text = KxTavelUtil::HeaderTemplate();
  shell::AppendReportHeader(text, kExportBookView);
  for (std::int32_t p = provider.GetBookFirstParag(longest); p < provider.GetBookParagEnd(longest); ++p) {
    text += provider.GetPrintText(p, 1);
    text += "\\p}";
  }
  KxTvPrnAbort progress;
  // The callback holds the provider by reference, so the provider must outlive the print object.
  KxTavelPrint print(&progress, [&provider](int n) { return provider.GetDataFileName(n); });
  print.Init();
  const std::string pdf = (std::filesystem::temp_directory_path() / "tavelon-print-bench.pdf").string();
  std::vector<double> rates;
  int pages = 0;
  for (int run = 0; run < 7; ++run) {
    // Each run gets a fresh device context on the same path, attached before the clock starts.
    print.AttachDC(platform::PrinterDC::ForFile(pdf, {2100, 2970}));
    const auto start = std::chrono::steady_clock::now();
    if (print.Print(text, nullptr, 1) != 0) {
      std::fprintf(stderr, "print_bench: the book did not print\n");
      return 1;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pages = print.PagesPrinted();
    // For example, 600 pages in 0.5 s count as 1,200 pages a second.
    rates.push_back(pages / s);
  }
  // Sorted upwards, the front is the slowest run and index 7 / 2 = 3 the median.
  std::sort(rates.begin(), rates.end());
  // The size has to be read before the file is removed.
  const auto bytes = std::filesystem::file_size(pdf);
  std::filesystem::remove(pdf);
  print.RemovePrintFonts();
  shell::ShellServices::Uninstall();
  std::printf("print: book %d, %d paragraphs, %d A4 pages, %zu KB of PDF\n", longest, most, pages,
              static_cast<std::size_t>(bytes / 1024));
  std::printf("print: pages a second over 7 runs: slowest %.0f, median %.0f, fastest %.0f\n", rates.front(),
              rates[rates.size() / 2], rates.back());
  return 0;
}
