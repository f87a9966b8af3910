/*
 * Gives the tests a chart over rows they write themselves. Rows answers the chart's reads from a
 * vector, and ValueRows builds one from bare values. Show makes two scroll bars, puts them and the
 * source into the item's settings, and only then creates the windows, so the chart finds them in
 * place. An item that already exists is kept with its settings, which lets a test prepare it first
 * or show it again. TearDown takes these windows down before it calls the base.
 */
#pragma once
// The ground of the chart tests: a source of rows given in the test, and a
// chart item shown on the host with its scroll bars.
#include <memory>
#include <string>
#include <vector>

#include "controls/charts/kxchart.h"
#include "controls/controlsfixture.h"
#include "toolkit/kxchartdata.h"
#include "toolkit/kxtabchart.h"
#include "toolkit/kxtabscrollbar.h"

namespace chartstest {

struct Row {
  float value;
  KxColor color;
  std::vector<int> values;
  std::vector<std::string> texts;
};

// `textAttribs_` points at this object's own `texts_`, so a source must stay where it was made for
// that pointer to hold.
class Rows : public KxChartData {
 public:
  Rows(std::vector<Row> rows, int attribs, std::vector<int> textAttribs = {}) : rows_(std::move(rows)) {
    attribCount_ = attribs;
    rowCount_ = static_cast<int>(rows_.size());
    texts_ = KxBitSet(static_cast<std::uint32_t>(attribs));
    for (int t : textAttribs) texts_.Set(static_cast<std::uint32_t>(t), true);
    textAttribs_ = &texts_;
  }
  // `values` may be null. Otherwise it needs room for attribCount_ numbers, and attributes the row
  // does not give are written as 0.
  float GetRow(int row, KxColor& color, int* values) override {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    color = r.color;
    if (values)
      for (int i = 0; i < attribCount_; ++i)
        values[i] = i < static_cast<int>(r.values.size()) ? r.values[static_cast<std::size_t>(i)] : 0;
    return r.value;
  }
  // The view points into the stored string and holds only while the source lives. An attribute the
  // row has no text for gives an empty view.
  std::string_view GetText(int row, int attribute) override {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    return attribute < static_cast<int>(r.texts.size()) ? std::string_view(r.texts[static_cast<std::size_t>(attribute)])
                                                        : std::string_view();
  }

 private:
  std::vector<Row> rows_;
  KxBitSet texts_;
};

// Rows of the given values, one colour, attribute 0 the row number.
inline std::unique_ptr<Rows> ValueRows(const std::vector<float>& values) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < values.size(); ++i)
    rows.push_back({values[i], KxColor(200, 100, 50), {static_cast<int>(i)}, {}});
  return std::make_unique<Rows>(std::move(rows), 1);
}

class ChartTest : public controlstest::ControlsTest {
 protected:
  // A chart item of `kind` at (10, 10, 410, 310) over `source`, shown.
  KxChart* Show(int kind, KxChartData* source, foundation::Language language = foundation::Language::English) {
    hbar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 10, 320, 410, 336, 0, nullptr, nullptr, true, 0, 100,
                                            10, 901, nullptr);
    vbar = std::make_unique<KxTabScrollBar>(bank.get(), nullptr, 420, 10, 436, 310, 0, nullptr, nullptr, false, 0, 100,
                                            10, 902, nullptr);
    if (!item) item = std::make_unique<KxTabChart>(bank.get(), 10, 10, 410, 310, "Chart", 900, nullptr);
    toolkit::ChartSettings& s = item->Settings();
    s.kind = kind;
    s.source = source;
    s.language = language;
    s.background = foundation::kWhite;
    s.hScroll = hbar.get();
    s.vScroll = vbar.get();
    hbar->CreateWindow(&host);
    vbar->CreateWindow(&host);
    item->AddListener(&recorder);
    item->CreateWindow(&host);
    return dynamic_cast<KxChart*>(item->GetWindow());
  }
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(recorder.Make());
  }
  void TearDown() override {
    // The item's window goes first because the item's settings point at both bars.
    if (item) item->DestroyWindow();
    item.reset();
    if (hbar) hbar->DestroyWindow();
    if (vbar) vbar->DestroyWindow();
    hbar.reset();
    vbar.reset();
    recorder.DestroyWindow();
    ControlsTest::TearDown();
  }

  toolkittest::Recorder recorder;
  std::unique_ptr<KxTabScrollBar> hbar, vbar;
  std::unique_ptr<KxTabChart> item;
};

}  // namespace chartstest
