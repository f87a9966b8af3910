#pragma once
// The drawer of chart kinds 1 (flat vertical bars) and 5 (with depth): one
// bar per row in the order of the group list, each group after the bar gap
// and before the depth, heights on a value axis with a rounded step. The
// row of bars, as wide as all groups, scrolls horizontally under the
// window; what the window shows is drawn when it is shown, so a build or
// a zoom costs the bars in view however many rows there are. The axis is
// drawn on the window beside it. Bar layout mode 1 puts the axis at the right and
// runs the bars from right to left.
#include <memory>
#include <string>

#include "controls/charts/scrollingdrawer.h"
#include "platform/bitmap.h"
#include "platform/dc.h"

class KxChart;
class KxTabScrollBar;
class KxChartData;
struct KxChartGroupRow;

class KxVBarChart : public controls::ScrollingDrawer {
 public:
  explicit KxVBarChart(KxChart* chart);

  int Build(const platform::RECT& rect) override;
  void Paint() override;
  int HitTest(int x, int y, std::string& text) override;
  void Zoom(int amount) override;
  platform::RECT HintArea() const override { return {v_.left, v_.top + d_ + 1, v_.right, v_.bottom}; }
  int MaxScroll() const override { return pictureWidth_ - v_.Width(); }

  // Layout, for tests.
  int StepCount() const { return stepCount_; }
  int ValueStep() const { return valueStep_; }
  int StepHeight() const { return stepHeight_; }
  int PictureWidth() const { return pictureWidth_; }
  int MinThickness() const { return minThickness_; }
  int LineHeight() const { return lineHeight_; }
  const platform::RECT& Visible() const { return v_; }
  const platform::RECT& PlotRect() const { return p_; }
  // The window's picture (drawn on demand: see EnsureComposed).
  const platform::Bitmap* Picture() const { return picture_.get(); }
  void EnsureComposed();
  // The axis labels drawn by the last paint, bottom up.
  const std::vector<std::string>& AxisLabels() const { return axisLabels_; }

 private:
  KxTabScrollBar* ScrollBar() const override;
  int PageSize() const override { return v_.Width(); }
  void ShowVisible(platform::DC* dc) override { Blit(dc); }
  bool ModeOne() const;
  void CalcLayout();
  int Render();
  int WindowLeft() const;
  void Compose(int left);
  void DrawFrame(platform::DC* dc);
  void DrawBars(platform::DC* dc);
  void DrawBar(platform::DC* dc, platform::RECT& rect, KxChartGroupRow& row);
  void DrawValueAxis(platform::DC* dc);
  void Blit(platform::DC* dc);
  void ScrollToFirstBar();
  std::string AxisLabel(int i) const;

  KxChartData* source_ = nullptr;
  std::shared_ptr<platform::Bitmap> picture_;  // the window's size
  int composedAt_ = -1;                        // the row's x the window shows; -1 none
  int low_ = 0, high_ = 0;                     // the part of the row being drawn
  platform::RECT p_{}, c_{}, v_{};
  int e_ = 1, b_ = 0, a_ = 0, d_ = 0;
  int pictureWidth_ = 0;
  int lineHeight_ = 0;
  int stepCount_ = 0;
  int labelWidth_ = 0;
  int minThickness_ = 0;
  int stepHeight_ = 0;
  int valueStep_ = 1;
  std::vector<std::string> axisLabels_;
};
