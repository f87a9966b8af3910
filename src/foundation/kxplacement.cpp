/*
 * Computes positions from the screen size and moves windows to them. The rectangle functions
 * return a shifted copy and leave their input alone, while the window functions call MoveWindow
 * directly.
 */
#include "foundation/kxplacement.h"

#include <cstdint>

#include "platform/sysmetrics.h"

using namespace platform;

RECT KxCenterRect(int width, int height, const Window* relativeTo) {
  int w = static_cast<std::int16_t>(width), h = static_cast<std::int16_t>(height);
  int left = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  RECT r = RectXYWH(left, top, w, h);
  if (relativeTo) {
    RECT wr = relativeTo->GetWindowRect();
    // Turns screen coordinates into ones counted from the window's top left corner.
    r = r.Offset(-wr.left, -wr.top);
  }
  return r;
}

RECT KxCenterRectInRect(const RECT& outer, const RECT& inner) {
  // The shift starts from where inner already stands, so the result is centred for an inner
  // rectangle that begins at 0, 0.
  return inner.Offset((outer.Width() - inner.Width()) / 2 + outer.left,
                      (outer.Height() - inner.Height()) / 2 + outer.top);
}

RECT KxKeepRectOnScreen(const RECT& r) {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  RECT out = r;
  // Left and top are corrected last, so a rectangle larger than the screen keeps its top left
  // corner visible.
  if (out.right >= sw) out = out.Offset(sw - 1 - out.right, 0);
  if (out.bottom >= sh) out = out.Offset(0, sh - 1 - out.bottom);
  if (out.left < 0) out = out.Offset(-out.left, 0);
  if (out.top < 0) out = out.Offset(0, -out.top);
  return out;
}

bool KxHoldTopEdge(Window& window, const RECT& placed) {
  if (!window.IsAlive() || window.GetWindowRect().top == placed.top) return false;
  window.MoveWindow(placed.left, placed.top, placed.Width(), placed.Height(), true);
  return true;
}

void KxFitWindowToScreen(Window* w, bool captionOffScreen) {
  if (!w) return;
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (!captionOffScreen) {
    w->MoveWindow(0, 0, sw, sh);
    return;
  }
  int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  int cap = GetSystemMetrics(SM_CYCAPTION);
  // With a caption of 20 and frames of 3, the top is -23 and the height is the screen's plus 26,
  // leaving the lower frame just below the screen.
  w->MoveWindow(-fx, -cap - fy, sw + 2 * fx, sh + cap + 2 * fy);
}
