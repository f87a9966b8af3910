#pragma once
// What the pie and bar drawers share: a picture wider or taller than the
// window, shown through one scroll bar of the chart. The scroll codes, the
// clamped scroll and the bar's range after a build are the same for all
// three; a drawer says which bar it follows, how far a page moves and how
// it shows the picture at the chart's scroll position.
#include <memory>

#include "controls/charts/chartdrawer.h"
#include "platform/bitmap.h"
#include "platform/dc.h"

class KxChart;
class KxTabScrollBar;

namespace controls {

class ScrollingDrawer : public ChartDrawer {
 public:
  // 0, or -1 when the sender is not the drawer's bar. Codes: 0 and 1 a
  // pixel back and on, 2 and 3 a page, 5 the thumb moved, 6 the start, 7
  // the end.
  int OnScroll(int code, platform::LPARAM sender) final;
  // Moves by `amount` within 0 and the largest position, shows the
  // picture there and puts the bar's thumb on it.
  void ScrollBy(int amount) final;
  void RestoreScroll(int position) final { lastThumb_ = position; }

 protected:
  explicit ScrollingDrawer(KxChart* chart) : chart_(chart) {}
  virtual KxTabScrollBar* ScrollBar() const = 0;
  virtual int PageSize() const = 0;
  virtual void ShowVisible(platform::DC* dc) = 0;
  // After a build: the bar runs to the largest position, its thumb on the
  // chart's.
  void SetUpScrollBar();
  // Makes `picture` a bitmap of the window's size (at least 1 x 1), keeping
  // the one it has when that size already; false when none can be made.
  static bool FitPicture(std::shared_ptr<platform::Bitmap>& picture, int width, int height);

  KxChart* chart_;
  int lastThumb_ = 0;
};

}  // namespace controls
