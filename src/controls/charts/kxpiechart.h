#pragma once
// The drawer of chart kinds 0 (flat pies) and 4 (pies with depth): one pie
// per group side by side, each slice labelled with its share of the group,
// the group's label under its pie. The picture is drawn once per build or
// zoom and scrolls horizontally; the chart's size is the pies' radius.
#include <memory>
#include <string>

#include "controls/charts/scrollingdrawer.h"
#include "platform/bitmap.h"
#include "platform/dc.h"

class KxChart;
class KxTabScrollBar;
class KxChartData;

class KxPieChart : public controls::ScrollingDrawer {
 public:
  explicit KxPieChart(KxChart* chart);

  int Build(const platform::RECT& rect) override;
  void Paint() override;
  int HitTest(int x, int y, std::string& text) override;
  void Zoom(int amount) override;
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
  KxTabScrollBar* ScrollBar() const override;
  int PageSize() const override { return plot_.Width(); }
  void ShowVisible(platform::DC* dc) override { DrawVisible(dc); }
  void Layout();
  void ComputeVerticalRadius();
  int Render();
  void DrawPies(platform::DC* dc);
  void DrawPie(platform::DC* dc, const platform::RECT& box, int group);
  void DrawVisible(platform::DC* dc);
  void DrawSlice(platform::DC* dc, platform::POINT centre, double from, double to) const;
  int& RadiusRef();

  KxChartData* source_ = nullptr;
  std::shared_ptr<platform::Bitmap> picture_;
  platform::RECT client_{};
  platform::RECT plot_{};
  int pictureWidth_ = 0;
  int fontHeight_ = 0;
  int half_ = 0;
  int labelWidth_ = 0;
  int depth_ = 0;
  int vRadius_ = 0;
};
