#include "platform/layered.h"

namespace platform {

bool LayeredWindowsAvailable() { return true; }

bool UpdateLayeredWindow(Window* w, const DC* src, POINT srcPt, SIZE size, std::uint8_t alpha) {
  if (!IsWindow(w) || w->GetParent() || !(w->GetExStyle() & WS_EX_LAYERED)) return false;
  if (src && w->Surface()) {
    // The picture is set whole, visible or not yet.
    DC dc(w->Surface(), {0, 0}, Region(w->Surface()->Bounds()));
    dc.BitBlt(0, 0, size.cx, size.cy, src, srcPt.x, srcPt.y, SRCCOPY);
  }
  w->SetLayeredAlpha(alpha);
  return true;
}

}  // namespace platform
