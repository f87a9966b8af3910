#pragma once
// The drawer of chart kinds 2 (flat horizontal bars) and 6 (with depth):
// the vertical bars turned on their side. Bars are stacked one per row in
// the order of the group list, group labels stand in a column at the left,
// value labels after the bar ends; the row of bars is as wide as the
// visible area and scrolls vertically under it. What the window shows is
// drawn when it is shown, so a build or a zoom costs the bars in view
// however many rows there are. Bar layout mode 1 puts the axis band on top
// and the first group at the top; mode 0 starts at the bottom.
#include <memory>
#include <string>
#include <vector>

#include "controls/charts/scrollingdrawer.h"
#include "platform/bitmap.h"
#include "platform/dc.h"

class KxChart;
class KxTabScrollBar;
class KxChartData;
struct KxChartGroupRow;

class KxHBarChart : public controls::ScrollingDrawer {
 public:
  explicit KxHBarChart(KxChart* chart);

  int Build(const platform::RECT& rect) override;
  void Paint() override;
  int HitTest(int x, int y, std::string& text) override;
  void Zoom(int amount) override;
  platform::RECT HintArea() const override { return {v_.left, v_.top + d_ + 1, v_.right, v_.bottom}; }
  int MaxScroll() const override { return pictureHeight_ - std::abs(v_.Height()) + d_; }

  int StepCount() const { return stepCount_; }
  int ValueStep() const { return valueStep_; }
  int PictureHeight() const { return pictureHeight_; }
  int LineHeight() const { return lineHeight_; }
  const platform::RECT& Visible() const { return v_; }
  const platform::RECT& PlotRect() const { return p_; }
  // The window's picture (drawn on demand: see EnsureComposed).
  const platform::Bitmap* Picture() const { return picture_.get(); }
  void EnsureComposed();
  const std::vector<std::string>& AxisLabels() const { return axisLabels_; }

 private:
  KxTabScrollBar* ScrollBar() const override;
  int PageSize() const override { return std::abs(v_.Height()); }
  void ShowVisible(platform::DC* dc) override { Blit(dc); }
  bool ModeOne() const;
  void CalcLayout();
  int GetGroupLabelWidth() const;
  int Render();
  int WindowTop() const;
  void Compose(int top);
  void DrawFrame(platform::DC* dc);
  void DrawBars(platform::DC* dc);
  void DrawBar(platform::DC* dc, platform::RECT& rect, KxChartGroupRow& row);
  void DrawValueAxis(platform::DC* dc);
  void Blit(platform::DC* dc);
  std::string Label(const std::string& text) const;

  KxChartData* source_ = nullptr;
  std::shared_ptr<platform::Bitmap> picture_;  // the window's size
  int composedAt_ = -1;                        // the row's y the window shows; -1 none
  int low_ = 0, high_ = 0;                     // the part of the row being drawn
  platform::RECT p_{}, c_{}, v_{};
  int b_ = 0, a_ = 0, d_ = 0;
  int pictureHeight_ = 0;
  int lineHeight_ = 0;
  int stepCount_ = 0;
  int groupLabelWidth_ = 0;
  int valueLabelWidth_ = 0;
  int stepWidth_ = 0;
  int valueStep_ = 1;
  std::vector<std::string> axisLabels_;
};
