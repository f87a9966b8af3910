#pragma once
// What the chart window asks of the drawer of its kind: build the picture,
// paint it, follow its scroll bar, find the row under a point, scroll and
// zoom. The table answers only the first three.
#include <string>

#include "platform/geometry.h"
#include "platform/messages.h"

namespace controls {

class ChartDrawer {
 public:
  virtual ~ChartDrawer() = default;
  // 0 when built.
  virtual int Build(const platform::RECT& rect) = 0;
  virtual void Paint() {}
  // 0, or -1 when the sender is not this drawer's scroll bar.
  virtual int OnScroll(int code, platform::LPARAM sender) = 0;
  // 1 and the row's label in `text` when a row lies under the point.
  virtual int HitTest(int /*x*/, int /*y*/, std::string& /*text*/) { return 0; }
  virtual void ScrollBy(int /*amount*/) {}
  virtual void Zoom(int /*amount*/) {}
  // After a build on attach: the saved scroll position is the drawer's too.
  virtual void RestoreScroll(int /*position*/) {}
  // Where the hint may show in bar layout mode 1: the visible area below
  // the depth.
  virtual platform::RECT HintArea() const { return {}; }
  // The largest scroll position.
  virtual int MaxScroll() const { return 0; }
};

}  // namespace controls
