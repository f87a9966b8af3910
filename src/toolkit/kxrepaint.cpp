/*
 * Repaints a window at once, unless a window above it still has painting due; then it is only
 * invalidated and drawn later.
 */
#include "toolkit/kxrepaint.h"

bool KxWaitsForPaint(const platform::Window* window) {
  for (const platform::Window* w = window ? window->GetParent() : nullptr; w; w = w->GetParent())
    if (w->NeedsPaint()) return true;
  return false;
}

void KxRepaintNow(platform::Window* window) {
  if (!window || !window->IsAlive()) return;
  window->Invalidate(false);
  if (!KxWaitsForPaint(window)) window->UpdateWindow();
}
