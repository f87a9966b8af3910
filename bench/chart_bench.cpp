// Charts of 100,000 rows (by default) on the headless screen, one chart
// window per kind: the build (grouping, layout and the picture), a paint, a
// scroll step and a zoom step, each timed on the steady clock. Rows come in
// groups of 1,000 (a pie per group, a bar per row), as a chart of a
// library's volumes would group them by book.
//
//   chart_bench [--rows N] [--group N] [--fonts LIBRARY-FOLDER]
//
// A frame is 16 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchscreen.h"
#include "controls/charts/kxchart.h"
#include "controls/charts/kxcharttable.h"
#include "controls/controlwindows.h"
#include "controls/kxlistbox.h"
#include "foundation/libraryfontmanager.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabchart.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"

using Clock = std::chrono::steady_clock;

namespace {

// Milliseconds since `from`; the clock is read at the call, so it has to come right after the work
// being timed.
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Rows of a value, a colour and two attributes: the group and the row.
class ManyRows : public KxChartData {
 public:
  // A group of at least 1 keeps the division in GetRow from dividing by zero.
  ManyRows(int rows, int group) : group_(std::max(1, group)) {
    // Must match the two values GetRow writes.
    attribCount_ = 2;
    rowCount_ = rows;
  }
  // Computes the row from its number alone, so nothing is stored and a row asked for twice is the
  // same. The caller may pass null for values when it wants just the number and the colour.
  float GetRow(int row, KxColor& color, int* values) override {
    color = KxColor(40 + row % 200, 90, 160);
    if (values) {
      values[0] = row / group_;
      values[1] = row;
    }
    // Scatters neighbouring rows without a random generator: row 1 gives 7919 % 500 + 1 = 420, row
    // 2 gives 339.
    return static_cast<float>(1 + (row * 7919) % 500);
  }
  std::string_view GetText(int, int) override { return {}; }

 private:
  int group_;
};

}  // namespace

int main(int argc, char** argv) {
  int rows = 100000, group = 1000;
  std::string fonts = TAVELON_LIBRARY_DIR;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rows") && i + 1 < argc) {
      // Text that is not a number reads as 0 and so becomes 10 rows.
      rows = std::max(10, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--group") && i + 1 < argc) {
      group = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--fonts") && i + 1 < argc) {
      fonts = argv[++i];
    } else {
      std::fprintf(stderr, "usage: chart_bench [--rows N] [--group N] [--fonts LIBRARY-FOLDER]\n");
      return 2;
    }
  }
  foundation::LibraryFontManager fontManager(fonts);
  if (!SetUpBenchScreen(fontManager, "chart_bench", fonts)) {
    return 1;
  }
  auto host = std::make_unique<platform::Window>();
  host->Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 1024, 768}, nullptr);
  auto bank = std::make_unique<KxItemBank>();
  // The chart settings keep this object's address, so it is declared outside the loop and outlives
  // each chart.
  ManyRows source(rows, group);
  std::printf("%d rows in groups of %d\n\n", rows, group);
  std::printf("| kind | build | paint | scroll step | zoom step | picture |\n|---|---:|---:|---:|---:|---|\n");
  const struct {
    int kind;
    const char* name;
  } kinds[] = {{toolkit::kChartPie, "pies"},
               {toolkit::kChartVBar, "vertical bars"},
               {toolkit::kChartHBar, "horizontal bars"},
               {toolkit::kChartTable, "table"}};
  for (const auto& k : kinds) {
    // The scroll bars and the chart are made anew for each kind, so no scroll position or zoom
    // carries over from the one before.
    KxTabScrollBar hbar(bank.get(), nullptr, 20, 640, 980, 656, 0, nullptr, nullptr, true, 0, 100, 10, 901, nullptr);
    KxTabScrollBar vbar(bank.get(), nullptr, 984, 20, 1000, 620, 0, nullptr, nullptr, false, 0, 100, 10, 902, nullptr);
    KxTabChart item(bank.get(), 20, 20, 980, 620, nullptr, 900, nullptr);
    // A reference into the item: filled in before CreateWindow, and read again for the size
    // printed at the end, so the item must still exist then.
    toolkit::ChartSettings& s = item.Settings();
    s.kind = k.kind;
    s.source = &source;
    s.language = foundation::Language::English;
    s.background = foundation::kWhite;
    s.hintFont = 1;
    s.hScroll = &hbar;
    s.vScroll = &vbar;
    hbar.CreateWindow(host.get());
    vbar.CreateWindow(host.get());
    // Grouped by attribute 0 before the window takes the chart.
    auto start = Clock::now();
    item.CreateWindow(host.get());
    auto* chart = dynamic_cast<KxChart*>(item.GetWindow());
    // The table is not grouped, so its build time is that of CreateWindow alone; the other kinds
    // add MakeGroups and Build.
    if (chart && chart->IsReady() && k.kind != toolkit::kChartTable) {
      KxBitSet keys(2), colors(2);
      // One bit for each attribute. Bit 0 groups by row / group_, which makes 100 groups of the
      // default 100,000 rows; no attribute is set for the colours.
      keys.Set(0, true);
      chart->MakeGroups(keys, colors, "%0", "%1");
      chart->Drawer()->Build({});
    }
    const double build = Ms(start);
    // A kind that could not be built still gets its line in the table. Its windows are destroyed
    // here because continue skips the calls at the end of the loop.
    if (!chart || !chart->IsReady() || !chart->Drawer()) {
      std::printf("| %s | %.1f ms | not built | | | no picture fits |\n", k.name, build);
      item.DestroyWindow();
      hbar.DestroyWindow();
      vbar.DestroyWindow();
      continue;
    }
    start = Clock::now();
    chart->Invalidate();
    // Asks for the paint now, so that it falls within the measured time.
    chart->UpdateWindow();
    const double paint = Ms(start);
    start = Clock::now();
    // No UpdateWindow follows, so the time is that of ScrollBy itself, and of Zoom below.
    chart->Drawer()->ScrollBy(40);
    const double scroll = Ms(start);
    double zoom = 0;
    if (k.kind != toolkit::kChartTable) {
      start = Clock::now();
      chart->Drawer()->Zoom(-2);
      zoom = Ms(start);
    } else {
      start = Clock::now();
      // The table has no zoom step; its figure in that column is a jump to the middle row, 50,000
      // by default, with the repaint included.
      chart->Table()->GetListBox()->SetCurRow(rows / 2);
      chart->Table()->GetListBox()->UpdateWindow();
      zoom = Ms(start);
    }
    // Printed after the zoom, so the scroll range and size are those of the zoomed chart.
    std::printf("| %s | %.1f ms | %.2f ms | %.2f ms | %.2f ms%s | %d px of scroll, size %d |\n", k.name, build, paint,
                scroll, zoom, k.kind == toolkit::kChartTable ? " (a jump)" : "", chart->Drawer()->MaxScroll(), s.size);
    // The chart goes first, as its settings point to both scroll bars.
    item.DestroyWindow();
    hbar.DestroyWindow();
    vbar.DestroyWindow();
  }
  bank.reset();
  host->DestroyWindow();
  // The services still hold the address of fontManager, a local of main, so they are cleared
  // before it is destroyed.
  toolkit::Services::Get() = {};
  return 0;
}
