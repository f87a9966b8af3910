#pragma once
// The drawer of chart kinds 0 (flat pies) and 4 (pies with depth): one pie
// per group side by side, each slice labelled with its share of the group,
// the group's label under its pie. The picture is drawn once per build or
// zoom and scrolls horizontally; the chart's size is the pies' radius.
#include <memory>
#include <string>

#include "controls/charts/chartdrawer.h"
#include "platform/bitmap.h"
#include "platform/dc.h"

class KxChart;
class KxChartData;

class KxPieChart : public controls::ChartDrawer {
 public:
  explicit KxPieChart(KxChart* chart);

  int Build(const platform::RECT& rect) override;
  void Paint() override;
  int OnScroll(int code, platform::LPARAM sender) override;
  int HitTest(int x, int y, std::string& text) override;
  void ScrollBy(int amount) override;
  void Zoom(int amount) override;
  void RestoreScroll(int position) override { lastThumb_ = position; }
  int MaxScroll() const override { return pictureWidth_ - plot_.Width(); }

  // Layout, for tests.
  int Radius() const;
  int VerticalRadius() const { return vRadius_; }
  int Depth() const { return depth_; }
  int LabelColumn() const { return labelWidth_ + half_ + half_ / 2; }
  int RadiusBound() const { return (plot_.Width() - 2 * LabelColumn()) / 2; }
  int PictureWidth() const { return pictureWidth_; }
  const platform::RECT& Plot() const { return plot_; }
  const platform::Bitmap* Picture() const { return picture_.get(); }
  static platform::POINT Rotate(int x, int y, float angle);

 private:
  void Layout();
  void ComputeVerticalRadius();
  int Render();
  void DrawPies(platform::DC* dc);
  void DrawPie(platform::DC* dc, const platform::RECT& box, int group);
  void DrawVisible(platform::DC* dc);
  void DrawSlice(platform::DC* dc, platform::POINT centre, double from, double to) const;
  int& RadiusRef();

  KxChart* chart_;
  KxChartData* source_ = nullptr;
  std::shared_ptr<platform::Bitmap> picture_;
  platform::RECT client_{};
  platform::RECT plot_{};
  int lastThumb_ = 0;
  int pictureWidth_ = 0;
  int fontHeight_ = 0;
  int half_ = 0;
  int labelWidth_ = 0;
  int depth_ = 0;
  int vRadius_ = 0;
};
