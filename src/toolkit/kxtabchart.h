#pragma once
// The chart item (window type 1): the chart's settings, its listeners and,
// between showings, the group builder its window made. Listeners get
// WM_CHART_NOTIFY (wParam the event, lParam the item).
#include <cstdint>
#include <memory>

#include "toolkit/chartcontrol.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"

class KxTabChart : public KxTabItem {
 public:
  KxTabChart(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, int id,
             const char* toolTip);
  ~KxTabChart() override;

  toolkit::ChartSettings& Settings() { return settings_; }
  const toolkit::ChartSettings& Settings() const { return settings_; }

  // Series colour n: the live window's, else the item's own (n taken
  // within the series colour count).
  KxColor GetColor(int n) const;
  // Tells every listener; an item listener of mask 0x8000 through its
  // live window.
  void Inform(int event);
  int AddListener(platform::Window* window, std::uint16_t mask = 0xFFFF);
  int AddItemListener(KxTabItem* item);

  // The group builder kept while no window holds it.
  void StoreGroupBuilder(std::unique_ptr<toolkit::ChartGroupBuilder> builder) { builder_ = std::move(builder); }
  std::unique_ptr<toolkit::ChartGroupBuilder> TakeGroupBuilder() { return std::move(builder_); }
  bool HasGroupBuilder() const { return builder_ != nullptr; }

  int CreateWindow(platform::Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(false); }
  int GetType() const override { return toolkit::kTypeChart; }

 private:
  toolkit::ChartSettings settings_;
  std::unique_ptr<toolkit::ChartGroupBuilder> builder_;
  toolkit::InformList listeners_;
};
