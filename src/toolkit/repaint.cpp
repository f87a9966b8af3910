/*
 * Repaints a control at once, or only invalidates it while an ancestor still has to paint.
 */
#include "toolkit/repaint.h"

namespace toolkit {

bool WaitsForPaint(const platform::Window* window) {
  // The walk starts at the parent, so the window's own pending paint does not count.
  for (const platform::Window* w = window ? window->GetParent() : nullptr; w; w = w->GetParent())
    if (w->NeedsPaint()) return true;
  return false;
}

void RepaintNow(platform::Window* window) {
  if (!window || !window->IsAlive()) return;
  window->Invalidate(false);
  if (!WaitsForPaint(window)) window->UpdateWindow();
}

}  // namespace toolkit
