// The chart window over its item: pies, bars, the table, keys and hints.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/charts/chartfixture.h"
#include "controls/charts/chartlabels.h"
#include "controls/charts/kxcharttable.h"
#include "controls/charts/kxhbarchart.h"
#include "controls/charts/kxhintwnd.h"
#include "controls/charts/kxpiechart.h"
#include "controls/charts/kxvbarchart.h"
#include "controls/kxlistbox.h"
#include "platform/messageloop.h"
#include "toolkit/textout.h"

namespace chartstest {
namespace {

using foundation::Language;

TEST_F(ChartTest, OneRowDrawsAFullPieLabelledHundred) {
  auto source = ValueRows({5});
  KxChart* chart = Show(toolkit::kChartPie, source.get());
  ASSERT_TRUE(chart && chart->IsReady());
  auto* pie = dynamic_cast<KxPieChart*>(chart->Drawer());
  ASSERT_TRUE(pie);
  EXPECT_EQ(pie->VerticalRadius(), pie->Radius());
  EXPECT_EQ(pie->Depth(), 0);
  // Left of the centre lies inside the one slice.
  const platform::Bitmap* picture = pie->Picture();
  // The centre lies one radius to the right of the label column, and two and a half label lines
  // plus the vertical radius above the picture's bottom. Half a radius to the left of it is well
  // inside the slice.
  const int cx = pie->LabelColumn() + pie->Radius();
  const int bottom = picture->Height() - 2 * chart->LabelFont().height - chart->LabelFont().height / 2;
  EXPECT_EQ(platform::ToColorRef(picture->At(cx - pie->Radius() / 2, bottom - pie->VerticalRadius())),
            platform::COLORREF(chart->GetSeriesColor(0)));
  std::string text;
  const KxChartGroupRow& row = chart->Groups()[0].rows[0];
  EXPECT_EQ(row.hit.Width(), toolkit::TextWidth("100.0", chart->LabelFont(), foundation::Language::English));
  // A point left of the plot misses.
  EXPECT_EQ(pie->HitTest(-1, row.hit.top + 1, text), 0);
}

TEST_F(ChartTest, PieWithDepthIsFlatterAndZoomKeepsTheRadiusAboveZero) {
  auto source = ValueRows({1, 2, 3});
  // The item is made before Show so that the size is already set when the chart first builds; Show
  // keeps an item it finds. The 1000 asked for is more than the plot can hold and is cut to
  // RadiusBound.
  item = std::make_unique<KxTabChart>(bank.get(), 10, 10, 410, 310, "Chart", 900, nullptr);
  item->Settings().size = 1000;
  KxChart* chart = Show(toolkit::kChartPieDepth, source.get());
  auto* pie = dynamic_cast<KxPieChart*>(chart->Drawer());
  ASSERT_TRUE(pie);
  EXPECT_EQ(pie->Radius(), pie->RadiusBound());
  EXPECT_LE(pie->VerticalRadius(), static_cast<int>(0.85 * pie->Radius()));
  EXPECT_GT(pie->Depth(), 0);
  pie->Zoom(-100000);
  EXPECT_EQ(pie->Radius(), 1);
}

// No slice can have a share of a total of 0, yet the first row keeps its label, written as 0.0,
// and the chart still reports itself ready.
TEST_F(ChartTest, AGroupAddingUpToZeroDrawsAnEmptyPie) {
  auto source = ValueRows({0, 0});
  KxChart* chart = Show(toolkit::kChartPie, source.get());
  ASSERT_TRUE(chart && chart->IsReady());
  EXPECT_EQ(chart->Groups()[0].rows[0].hit.Width(),
            toolkit::TextWidth("  0.0", chart->LabelFont(), foundation::Language::English));
}

// Code 7 goes to the far end and code 6 to the start. The message carries the bar it came from:
// these pies scroll with the horizontal bar, so the same code from the vertical one is answered
// with -1.
TEST_F(ChartTest, PieScrollCodesSixAndSevenGoToTheEnds) {
  std::vector<float> values;
  for (int i = 0; i < 12; ++i) values.push_back(static_cast<float>(i + 1));
  Rows source(
      [&] {
        std::vector<Row> rows;
        for (int i = 0; i < 12; ++i) rows.push_back({values[static_cast<std::size_t>(i)], {}, {i}, {}});
        return rows;
      }(),
      1);
  KxChart* chart = Show(toolkit::kChartPie, &source);
  KxBitSet keys(1), colors(1);
  keys.SetAll();
  chart->MakeGroups(keys, colors, "%0", "%F");
  // The groups have just been replaced, one pie for each of the 12 rows, so the layout is built
  // anew before MaxScroll is read. Build answers 0 when it succeeds.
  ASSERT_EQ(chart->Drawer()->Build({}), 0);
  const int max = chart->Drawer()->MaxScroll();
  ASSERT_GT(max, 0);
  chart->SendMessage(WM_SCROLL_NOTIFY, 7, reinterpret_cast<platform::LPARAM>(hbar.get()));
  EXPECT_EQ(chart->ScrollPos(), max);
  chart->SendMessage(WM_SCROLL_NOTIFY, 6, reinterpret_cast<platform::LPARAM>(hbar.get()));
  EXPECT_EQ(chart->ScrollPos(), 0);
  EXPECT_EQ(chart->SendMessage(WM_SCROLL_NOTIFY, 7, reinterpret_cast<platform::LPARAM>(vbar.get())),
            static_cast<platform::LRESULT>(-1));
}

TEST_F(ChartTest, PiesAreDrawnAsTheyComeIntoViewAndAnswerHitsThere) {
  constexpr int kGroups = 40;
  std::vector<Row> rows;
  for (int i = 0; i < kGroups; ++i)
    for (int k = 0; k < 3; ++k) rows.push_back({static_cast<float>(k + 1), {}, {i}, {}});
  Rows source(rows, 1);
  KxChart* chart = Show(toolkit::kChartPie, &source);
  KxBitSet keys(1), colors(1);
  keys.SetAll();
  chart->MakeGroups(keys, colors, "%0", "%F");
  ASSERT_EQ(chart->Drawer()->Build({}), 0);
  auto* pie = dynamic_cast<KxPieChart*>(chart->Drawer());
  ASSERT_TRUE(pie);
  ASSERT_EQ(static_cast<int>(chart->Groups().size()), kGroups);
  // The plus one counts a pie cut by the edge: a plot 400 wide with cells of 150 would show 400 /
  // 150 + 1 = 3 pies.
  const int inView = pie->Plot().Width() / pie->Cell() + 1;
  ASSERT_LT(3 * inView, kGroups) << "the test needs pies well out of view";
  EXPECT_LE(static_cast<int>(pie->TilesKept()), inView) << "only the pies in view are drawn";

  // At the far end the last pie is drawn, answers a hit on its label with
  // that slice's text, and the pies of the start are let go.
  chart->SendMessage(WM_SCROLL_NOTIFY, 7, reinterpret_cast<platform::LPARAM>(hbar.get()));
  const KxChartGroupRow& row = chart->Groups().back().rows[1];
  ASSERT_GT(row.hit.Width(), 0);
  // Hit boxes are measured along the whole row of pies. Adding the plot's left edge and taking off
  // the scroll position gives a window position: a box at 5000, with 4800 scrolled and a plot
  // starting at 2, is hit at 2 + 5000 + 1 - 4800 = 203.
  const int x = pie->Plot().left + row.hit.left + 1 - chart->ScrollPos();
  std::string text;
  EXPECT_EQ(pie->HitTest(x, pie->Plot().top + row.hit.top + 1, text), 1);
  EXPECT_EQ(text, row.text);
  EXPECT_LE(static_cast<int>(pie->TilesKept()), 3 * inView);
  // Its slices are on the picture: the left of its centre lies in a slice.
  const platform::Bitmap* picture = pie->Picture();
  // The picture holds only the shown part, so the last pie, number 39, starts at 39 cells less the
  // scroll position. The plot's left edge is not added here, as picture positions start at the
  // plot.
  const int left = (kGroups - 1) * pie->Cell() - chart->ScrollPos() + pie->LabelColumn();
  const int bottom = picture->Height() - 2 * chart->LabelFont().height - chart->LabelFont().height / 2;
  EXPECT_NE(platform::ToColorRef(picture->At(left + pie->Radius() / 2, bottom - pie->VerticalRadius())),
            platform::COLORREF(chart->Settings().background));
}

// Zoom mode lasts while Z is down. An S pressed meanwhile is reported as handled but must not
// switch to scroll mode, and letting S go must not end the zoom.
TEST_F(ChartTest, SWhileZIsHeldIsConsumedAndChangesNothing) {
  auto source = ValueRows({1, 2});
  KxChart* chart = Show(toolkit::kChartVBar, source.get());
  EXPECT_TRUE(chart->OnKeyDown('Z', 0));
  EXPECT_TRUE(chart->InZoomMode());
  EXPECT_TRUE(chart->OnKeyDown('S', 0));
  EXPECT_FALSE(chart->InScrollMode());
  EXPECT_TRUE(chart->OnKeyUp('S'));
  EXPECT_TRUE(chart->InZoomMode());
  chart->OnKeyUp('Z');
  EXPECT_FALSE(chart->InZoomMode());
}

TEST_F(ChartTest, TheTableNeitherDragsNorHints) {
  auto source = ValueRows({1, 2, 3});
  KxChart* chart = Show(toolkit::kChartTable, source.get());
  ASSERT_TRUE(chart && chart->IsReady());
  // S, the button and two moves make up a whole drag. On the table they must scroll nothing, send
  // no WM_CHART_NOTIFY and leave no hint.
  chart->OnKeyDown('S', 0);
  chart->SendMessage(platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(10, 10));
  chart->OnMouseMove(50, 50);
  chart->OnMouseMove(60, 60);
  EXPECT_EQ(chart->ScrollPos(), 0);
  EXPECT_TRUE(recorder.Events(WM_CHART_NOTIFY).empty());
  EXPECT_TRUE(chart->HintText().empty());
}

TEST_F(ChartTest, TheTableShowsColumnsInGroupOrderWithEscapedColours) {
  Rows source({{25, KxColor(1, 0, 92), {3, 0}, {"", "b"}}, {5, KxColor(1, 0, 92), {1, 0}, {"", "a"}}}, 2, {1});
  KxChart* chart = Show(toolkit::kChartTable, &source);
  KxBitSet keys(2), colors(2);
  keys.Set(0, true);
  // With the series off, the rows' own colour is written, one byte a part. Of (1, 0, 92), the 1
  // goes in as it is, the 0 becomes \000 because it would end a C string, and the 92 becomes \092
  // because it is the backslash that starts an escape.
  chart->Settings().seriesColors = false;
  chart->MakeGroups(keys, colors, "", "");
  KxChartTable* table = chart->Table();
  ASSERT_TRUE(table && table->GetListBox());
  EXPECT_EQ(table->GetListBox()->ColumnCount(), 3);
  EXPECT_EQ(table->GetListBox()->ColumnWidth(0), chart->GetClientRect().Width() / 3);
  // Row 1 (attribute 1) comes first; green 0 and blue 92 are escaped.
  EXPECT_EQ(std::string(table->Rows()->GetText(0)), "\\f\x01\\000\\0921\\C\\f\x01\\000\\092a\\C\\f\x01\\000\\092  5.0");
}

TEST_F(ChartTest, TheTableConvertsItsDigitsInArabicToo) {
  // The value 25 and the attribute 52 both use the digits 2 and 5, so a column left in Latin
  // digits would be found by either search.
  Rows source({{25, KxColor(10, 10, 10), {52}, {}}}, 1);
  KxChart* chart = Show(toolkit::kChartTable, &source, Language::Arabic);
  const std::string row(chart->Table()->Rows()->GetText(0));
  // The Arabic shapes of 2 and 5 stand in for the Latin digits.
  EXPECT_EQ(row.find('2'), std::string::npos) << row;
  EXPECT_EQ(row.find('5'), std::string::npos) << row;
}

TEST_F(ChartTest, APageDownFromTheBarMovesTheTableAPage) {
  std::vector<float> values(200, 1.0f);
  auto source = ValueRows(values);
  KxChart* chart = Show(toolkit::kChartTable, source.get());
  KxListBox* list = chart->Table()->GetListBox();
  // The first pump lets the list settle, so that row 0 is the known start; the second lets the
  // page move of code 3 take effect before the row is read.
  platform::PumpUntilIdle();
  ASSERT_EQ(list->GetCurRow(), 0);
  ASSERT_GT(list->VisibleRows(), 1);
  chart->SendMessage(WM_SCROLL_NOTIFY, 3, reinterpret_cast<platform::LPARAM>(vbar.get()));
  platform::PumpUntilIdle();
  EXPECT_GE(list->GetCurRow(), list->VisibleRows() - 1);
}

TEST_F(ChartTest, DetachAndAttachRestoreTheScrollAndTheTableRow) {
  std::vector<float> values(200, 1.0f);
  auto source = ValueRows(values);
  KxChart* chart = Show(toolkit::kChartTable, source.get());
  chart->Table()->GetListBox()->SetCurRow(42);
  // DestroyWindow stores the table's row in the item's settings. The item itself lives on, so the
  // next Show finds the 42 there.
  item->DestroyWindow();
  EXPECT_EQ(item->Settings().tableRow, 42);
  chart = Show(toolkit::kChartTable, source.get());
  EXPECT_EQ(chart->Table()->GetListBox()->GetCurRow(), 42);
  item->DestroyWindow();

  std::vector<float> many(60, 5.0f);
  auto bars = ValueRows(many);
  chart = Show(toolkit::kChartVBar, bars.get());
  // The groups kept from the table's source are not used over another.
  ASSERT_EQ(chart->Groups()[0].rows.size(), 60u);
  ASSERT_GT(chart->Drawer()->MaxScroll(), 30);
  chart->Drawer()->ScrollBy(30);
  item->DestroyWindow();
  chart = Show(toolkit::kChartVBar, bars.get());
  EXPECT_EQ(chart->ScrollPos(), 30);
  // Show made a new bar, so its position of 30 can only come from the scroll position kept with
  // the item.
  EXPECT_EQ(hbar->GetPos(), 30);
}

TEST_F(ChartTest, BarsLongerThanTheLargestBitmapBuildAndAnswerAtTheFarEnd) {
  // Two thousand bars of at least 20 pixels make a row longer than any
  // bitmap the platform makes (16,384 pixels): the window is drawn as it
  // is shown.
  std::vector<float> values;
  for (int i = 0; i < 2000; ++i) values.push_back(static_cast<float>(1 + i % 7));
  for (const int kind : {toolkit::kChartVBar, toolkit::kChartHBar, toolkit::kChartVBarDepth}) {
    SCOPED_TRACE(kind);
    auto source = ValueRows(values);
    // Each kind gets a new item, so that a thickness or scroll position kept by the last one does
    // not carry over.
    item.reset();
    KxChart* chart = Show(kind, source.get());
    ASSERT_TRUE(chart && chart->IsReady());
    ASSERT_GT(chart->Drawer()->MaxScroll(), platform::Bitmap::kMaxSide);
    // Horizontal bars are stacked downwards, so their row scrolls with the vertical bar; the other
    // two kinds use the horizontal one.
    KxTabScrollBar* bar = kind == toolkit::kChartHBar ? vbar.get() : hbar.get();
    chart->SendMessage(WM_SCROLL_NOTIFY, 7, reinterpret_cast<platform::LPARAM>(bar));
    ASSERT_EQ(chart->ScrollPos(), chart->Drawer()->MaxScroll());
    chart->Drawer()->Paint();
    // The bar that ends the row is in view: a point of the window hits it.
    const KxChartGroupRow* last = nullptr;
    // The order of rows within a group is not relied on: the row with the highest number, 1999, is
    // looked for.
    for (const KxChartGroupRow& row : chart->Groups().back().rows)
      if (!last || row.row > last->row) last = &row;
    ASSERT_TRUE(last);
    // Along the bars' run, across the bar's foot (the axes differ by kind).
    const platform::RECT client = chart->GetClientRect();
    const bool across = kind == toolkit::kChartHBar;
    bool hit = false;
    std::string text;
    // The walk goes pixel by pixel along the shown part, down for horizontal bars and to the right
    // for the others, and ends at the first point that answers with the last row's text.
    for (int at = across ? client.top : client.left; at < (across ? client.bottom : client.right) && !hit; ++at) {
      // The other coordinate stays fixed just inside the bar's foot, where a short bar is hit as
      // well as a long one. For vertical bars that is hit.bottom - 1, moved down by the border.
      const int x = across ? dynamic_cast<KxHBarChart*>(chart->Drawer())->Visible().left + last->hit.left + 1 : at;
      const int y = across ? at : chart->Settings().borderWidth + last->hit.bottom - 1;
      hit = chart->Drawer()->HitTest(x, y, text) == 1 && text == last->text;
    }
    EXPECT_TRUE(hit) << last->text;
    // The window's picture at the far end is drawn, not left blank: bars
    // cover a good part of it.
    const platform::Bitmap* picture = kind == toolkit::kChartHBar
                                          ? dynamic_cast<KxHBarChart*>(chart->Drawer())->Picture()
                                          : dynamic_cast<KxVBarChart*>(chart->Drawer())->Picture();
    ASSERT_TRUE(picture);
    int bars = 0;
    for (int py = 0; py < picture->Height(); ++py)
      for (int px = 0; px < picture->Width(); ++px)
        bars += platform::ToColorRef(picture->At(px, py)) != platform::COLORREF(chart->Settings().background);
    EXPECT_GT(bars, picture->Width() * picture->Height() / 5);
    item->DestroyWindow();
  }
}

TEST_F(ChartTest, BarsOfNothingStandTwoPixelsHighOnAScaleOfOne) {
  auto source = ValueRows({0, 0, 0});
  KxChart* chart = Show(toolkit::kChartVBar, source.get());
  ASSERT_TRUE(chart && chart->IsReady());
  auto* bars = dynamic_cast<KxVBarChart*>(chart->Drawer());
  // A largest value of 0 gives one step of 1, as in the step search, so the scale is never without
  // a height.
  EXPECT_EQ(bars->StepCount(), 1);
  EXPECT_EQ(bars->ValueStep(), 1);
  chart->Settings().valueLabels = false;
  ASSERT_EQ(bars->Build({}), 0);
  EXPECT_EQ(chart->Groups()[0].rows[0].hit.Height(), 2);
  bars->Paint();
  EXPECT_TRUE(bars->AxisLabels().empty());
}

TEST_F(ChartTest, APlotLowerThanTheRangeDrawsOnePixelAUnit) {
  auto source = ValueRows({1000, 0});
  item = std::make_unique<KxTabChart>(bank.get(), 10, 10, 410, 310, "Chart", 900, nullptr);
  item->Settings().valueLabels = false;
  KxChart* chart = Show(toolkit::kChartVBar, source.get());
  ASSERT_TRUE(chart && chart->IsReady());
  KxChartGroupRow* rows[2] = {};
  for (KxChartGroupRow& r : chart->Groups()[0].rows) rows[r.row] = &r;
  // A range of 1000 does not fit a plot less than 300 pixels high. The scale does not go below one
  // pixel a unit, so the bar is 1000 high, while the row of 0 keeps the least height of 2.
  EXPECT_EQ(rows[0]->hit.Height(), 1000);  // cut off at the picture's top
  EXPECT_EQ(rows[1]->hit.Height(), 2);
}

TEST_F(ChartTest, LogarithmicAxesAndBarsOfNoValue) {
  // 0 has no logarithm, so it stands for the bar without a value, and the chart must still become
  // ready with it. The first axis label is 10.
  auto source = ValueRows({1000, 0, 10});
  item = std::make_unique<KxTabChart>(bank.get(), 10, 10, 410, 310, "Chart", 900, nullptr);
  item->Settings().logarithmic = true;
  KxChart* chart = Show(toolkit::kChartVBar, source.get());
  ASSERT_TRUE(chart && chart->IsReady());
  auto* bars = dynamic_cast<KxVBarChart*>(chart->Drawer());
  bars->Paint();
  ASSERT_FALSE(bars->AxisLabels().empty());
  EXPECT_EQ(bars->AxisLabels()[0], " 10.0");
}

TEST_F(ChartTest, ModeOneStartsAtTheFarEndAndHitsFollow) {
  auto source = ValueRows({50, 60, 70});
  item = std::make_unique<KxTabChart>(bank.get(), 10, 10, 410, 310, "Chart", 900, nullptr);
  item->Settings().barMode = 1;
  item->Settings().size = 20;
  KxChart* chart = Show(toolkit::kChartVBar, source.get());
  auto* bars = dynamic_cast<KxVBarChart*>(chart->Drawer());
  ASSERT_TRUE(bars);
  // The first row stands at the right end of the picture.
  const KxChartGroupRow& first = chart->Groups()[0].rows[0];
  // Three bars of 20 take up the last 60 pixels, and one more bar's width is allowed for the space
  // around them. In a picture 400 wide, hit.left must be over 320.
  EXPECT_GT(first.hit.left, bars->PictureWidth() - 3 * 20 - 20);
  std::string text;
  // The point keeps its distance from the right end. With a picture 300 wide, a box starting at
  // 240 and a visible part ending at 400, x is 400 - (300 - 242) = 342.
  const int x = bars->Visible().right - (bars->PictureWidth() - (first.hit.left + 2));
  EXPECT_EQ(bars->HitTest(x, first.hit.bottom - 1 + chart->Settings().borderWidth, text), 1);
  EXPECT_EQ(bars->HitTest(x, 0, text), 0);
}

TEST_F(ChartTest, ZoomStaysWithinItsBounds) {
  std::vector<float> values(30, 5.0f);
  auto source = ValueRows(values);
  KxChart* chart = Show(toolkit::kChartVBar, source.get());
  auto* bars = dynamic_cast<KxVBarChart*>(chart->Drawer());
  bars->Zoom(-1000);
  EXPECT_EQ(chart->Settings().size, bars->MinThickness());
  bars->Zoom(100000);
  EXPECT_EQ(chart->Settings().size, bars->PlotRect().Width() / 2);
}

// A bar is never narrower than the value labels over it, even at the
// smallest zoom: the label of one bar never runs into its neighbour's (the
// axis's whole numbers are narrower than "35.0").
TEST_F(ChartTest, BarsAreAsWideAsTheirValueLabels) {
  for (const int kind : {toolkit::kChartVBar, toolkit::kChartVBarDepth}) {
    SCOPED_TRACE(kind);
    auto source = ValueRows({20, 35, 23, 20});
    item.reset();
    KxChart* chart = Show(kind, source.get());
    ASSERT_TRUE(chart && chart->IsReady());
    auto* bars = dynamic_cast<KxVBarChart*>(chart->Drawer());
    ASSERT_TRUE(bars);
    bars->Zoom(-1000);
    const int widest = toolkit::TextWidth("40.0", chart->LabelFont(), Language::English);
    EXPECT_GE(bars->MinThickness(), widest);
    EXPECT_GE(chart->Settings().size, widest);
    item->DestroyWindow();
  }
}

// A pie with depth writes a slice's share clear of the pie: a label beside
// the lower half stands below the side wall, one beside the upper half
// above the top face. No slice or wall colour lies under a label's digits.
TEST_F(ChartTest, PieLabelsStandClearOfThePieAndItsWall) {
  auto source = ValueRows({1, 3, 2, 4});
  item = std::make_unique<KxTabChart>(bank.get(), 10, 10, 410, 310, "Chart", 900, nullptr);
  KxChart* chart = Show(toolkit::kChartPieDepth, source.get());
  ASSERT_TRUE(chart && chart->IsReady());
  auto* pie = dynamic_cast<KxPieChart*>(chart->Drawer());
  ASSERT_TRUE(pie);
  ASSERT_GT(pie->Depth(), 0);
  const platform::Bitmap* picture = pie->Picture();
  ASSERT_NE(picture, nullptr);
  std::vector<platform::COLORREF> faces;
  for (const KxChartGroupRow& row : chart->Groups()[0].rows) {
    // A slice shows two colours, its own on the top face and a darker one on the side wall. The 40
    // taken off the lightness must match the shade the pie gives its wall, or wall pixels under a
    // label would not be counted.
    KxColor wall = row.color;
    wall.AdjustHLS(0, -40, 0);
    faces.push_back(platform::COLORREF(row.color));
    faces.push_back(platform::COLORREF(wall));
  }
  for (const KxChartGroupRow& row : chart->Groups()[0].rows) {
    // The band of the label's digits: the line's leading above and below
    // them may touch the rim.
    const int band = row.hit.Height() / 4;
    int covered = 0;
    // A label's box may reach past the picture, so the loops are cut to its edges before At is
    // called. In a box 16 high the band is 4, and the middle 8 lines are looked at.
    for (int y = std::max(0, row.hit.top + band); y < std::min(picture->Height(), row.hit.bottom - band); ++y)
      for (int x = std::max(0, static_cast<int>(row.hit.left)); x < std::min(picture->Width(), int(row.hit.right)); ++x)
        covered += std::count(faces.begin(), faces.end(), platform::ToColorRef(picture->At(x, y))) > 0;
    EXPECT_EQ(covered, 0) << "a label over the pie at (" << row.hit.left << ", " << row.hit.top << ")";
  }
}

TEST_F(ChartTest, HorizontalBarsAfterAZoomScrollToTheLastPosition) {
  std::vector<float> values(60, 5.0f);
  auto source = ValueRows(values);
  KxChart* chart = Show(toolkit::kChartHBar, source.get());
  ASSERT_TRUE(chart && chart->IsReady());
  auto* bars = dynamic_cast<KxHBarChart*>(chart->Drawer());
  // Thicker bars make the row longer, so the scroll bar's range must follow the zoom; with the old
  // range the last bars could not be reached.
  bars->Zoom(5);
  EXPECT_EQ(vbar->Max(), bars->MaxScroll());
}

TEST_F(ChartTest, HintsStayInsideTheArea) {
  KxHintWnd hint(1, foundation::kWhite, foundation::kBlack, Language::English, 0);
  const platform::RECT area{0, 0, 400, 300};
  // The 2 is the margin kept to the area's edges. A hint starts at the pointer and runs to the
  // right when there is room; at 390 of 400 there is none, so it ends at the pointer instead.
  hint.ShowHint(390, 150, "a value", area, 2);
  EXPECT_EQ(hint.Box().right, 390);  // near the right edge: to the left
  hint.ShowHint(10, 150, "a value", area, 2);
  EXPECT_EQ(hint.Box().left, 10);
  hint.ShowHint(10, 3, "a value", area, 2);
  EXPECT_EQ(hint.Box().top, 2);  // pushed down below the top
  hint.ShowHint(10, 299, "a value", area, 2);
  EXPECT_EQ(hint.Box().bottom, 299);  // above the pointer
  EXPECT_EQ(hint.Shown(), "a value");
  // Wider than the room on either side of the pointer: from the left edge.
  hint.ShowHint(30, 150, "a value a value a value a value a value", {0, 0, 100, 300}, 2);
  EXPECT_EQ(hint.Box().left, 2);
}

}  // namespace
}  // namespace chartstest
