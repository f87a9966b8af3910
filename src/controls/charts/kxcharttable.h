#pragma once
// Chart kind 3: the rows as a table, one line per row of the group list in
// its order, one column per attribute and a last one with the value, each
// cell in the row's colour. The table is a direct list box, a child of the
// chart, over a list whose rows carry the list's colour codes.
#include <memory>
#include <string>

#include "controls/charts/chartdrawer.h"
#include "foundation/kxsuperlist.h"

class KxChart;
class KxListBox;

class KxChartSuperList : public KxSuperList {
 public:
  explicit KxChartSuperList(KxChart* chart);
  std::string_view GetText(int32_t n) override;
  std::string_view GetItemText(int32_t n) override { return GetText(n); }
  std::string_view GetKey(int32_t n, size_t) override { return GetText(n); }

 private:
  KxChart* chart_;
  std::string text_;
};

class KxChartTable : public controls::ChartDrawer {
 public:
  explicit KxChartTable(KxChart* chart);
  ~KxChartTable() override;

  int Build(const platform::RECT& rect) override;
  int OnScroll(int code, platform::LPARAM sender) override;

  KxListBox* GetListBox() const { return list_.get(); }
  KxChartSuperList* Rows() const { return rows_.get(); }
  int CurrentRow() const;

 private:
  KxChart* chart_;
  std::unique_ptr<KxChartSuperList> rows_;
  std::unique_ptr<KxListBox> list_;
  platform::RECT rect_{};
};
