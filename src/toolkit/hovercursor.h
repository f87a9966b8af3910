#pragma once
// The cursor a control shows over some of its parts (a key, a row, a hot
// spot): set once on the way in, the arrow again on the way out, and shown
// for WM_SETCURSOR meanwhile. A cursor of no shape (0) is never set.
#include "platform/cursor.h"

namespace toolkit {

class HoverCursor {
 public:
  // The pointer came over a part (shown with `shape`) or left them all.
  void Over(bool over, platform::HCURSOR shape) {
    if (over && !over_ && shape) Set(shape);
    if (!over && over_) Clear();
    over_ = over;
  }
  // Shows `shape` now and keeps it until Clear (a drag, a hot spot).
  void Hold(platform::HCURSOR shape) {
    if (shape) Set(shape);
  }
  // The arrow again.
  void Clear() {
    platform::SetCursor(platform::LoadCursor(platform::IDC_ARROW));
    current_ = 0;
  }
  // For WM_SETCURSOR: true when the control's own cursor was shown.
  bool Show() const {
    if (!current_) return false;
    platform::SetCursor(current_);
    return true;
  }

 private:
  void Set(platform::HCURSOR shape) {
    platform::SetCursor(shape);
    current_ = shape;
  }

  bool over_ = false;
  platform::HCURSOR current_ = 0;
};

}  // namespace toolkit
