#pragma once
// The drawer of chart kinds 0 (flat pies) and 4 (pies with depth): one pie
// per group side by side, each slice labelled with its share of the group,
// the group's label under its pie. The pies scroll horizontally; the
// chart's size is the pies' radius. Each pie is drawn into a tile of its
// own when it first comes into view, and the tiles near the view are kept,
// so a build or a zoom costs the pies on screen, not all of them, and a
// scroll mostly copies tiles already drawn.
#include <map>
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
  // The width of all the pies side by side, which the chart scrolls over.
  int PictureWidth() const { return pictureWidth_; }
  // One pie's width with its label columns.
  int Cell() const { return 2 * LabelColumn() + 2 * Radius(); }
  const platform::RECT& Plot() const { return plot_; }
  // What the plot shows at the scroll position (drawn on demand).
  const platform::Bitmap* Picture();
  // How many pies are drawn and kept (for tests and the benchmark).
  std::size_t TilesKept() const { return tiles_.size(); }
  static platform::POINT Rotate(int x, int y, float angle);

 private:
  KxTabScrollBar* ScrollBar() const override;
  int PageSize() const override { return plot_.Width(); }
  void ShowVisible(platform::DC* dc) override { DrawVisible(dc); }
  void Layout();
  void ComputeVerticalRadius();
  int Render();
  void Compose(int position);
  const platform::Bitmap* TileOf(int group);
  void DrawPie(platform::DC* dc, const platform::RECT& box, int group, int originX);
  void DrawVisible(platform::DC* dc);
  void DrawSlice(platform::DC* dc, platform::POINT centre, double from, double to) const;
  int& RadiusRef();

  KxChartData* source_ = nullptr;
  std::shared_ptr<platform::Bitmap> picture_;  // the plot's size
  std::map<int, std::shared_ptr<platform::Bitmap>> tiles_;
  int composedAt_ = -1;  // the scroll position picture_ shows; -1 none
  platform::RECT client_{};
  platform::RECT plot_{};
  int pictureWidth_ = 0;
  int fontHeight_ = 0;
  int half_ = 0;
  int labelWidth_ = 0;
  int depth_ = 0;
  int vRadius_ = 0;
};
