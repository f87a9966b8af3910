#pragma once
// Looking at the reading screens from outside: the window that takes a
// text view's clicks, the screen point of a footnote mark it shows, of a
// row of a contents tree, and the ink in a rectangle of the screen. The tests and the benchmark both
// find their way with these.
#include "controls/kxtree.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "view/kxtabview.h"
#include "view/kxvdatamanager.h"
#include "view/kxview.h"

namespace pages::probe {

// The text window of a view: the child that takes its clicks, in the
// coordinates its sense rectangles use.
inline platform::Window* TextWindow(KxTabView* view) {
  platform::Window* w = view ? view->GetWindow() : nullptr;
  platform::Window* best = nullptr;
  if (!w) return nullptr;
  auto area = [](platform::Window* c) { return c->GetClientRect().Width() * c->GetClientRect().Height(); };
  for (platform::Window* c : w->Children())
    if (!best || area(c) > area(best)) best = c;
  return best;
}

// The screen point of the first footnote mark `view` shows; (-1, -1)
// when it shows none.
inline platform::POINT FindLink(KxTabView* view, std::int32_t* id = nullptr) {
  platform::Window* text = TextWindow(view);
  KxView* window = view ? view->View() : nullptr;
  if (!text || !window) return {-1, -1};
  const platform::RECT r = text->GetClientRect();
  for (int y = 0; y < r.Height(); y += 2)
    for (int x = 0; x < r.Width(); x += 2) {
      std::int32_t kind = 0, sense = 0;
      if (window->Data().HitTestSense(x, y, kind, sense) && kind == KxRectSense::kLink) {
        platform::POINT p{x + 1, y + 3};
        text->ClientToScreen(p);
        if (id) *id = sense;
        return p;
      }
    }
  return {-1, -1};
}

// The screen point of the text of row `row` (from 1) of a contents tree
// that shows it: a single click there takes that row.
inline platform::POINT TreeRowPoint(const KxTree& tree, std::int32_t row) {
  const platform::RECT hit = tree.HitRects()[static_cast<std::size_t>(row - tree.TopRowCount() - 1)];
  const platform::RECT w = tree.GetWindowRect();
  return {w.left + tree.BitmapToClient(hit.left + 3), w.top + hit.top + 11};
}

// Pixels of `rect` (screen) darker than the paper: ink.
inline int Ink(const platform::RECT& rect) {
  platform::Screen::Get().Composite();
  int n = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const platform::Pixel c = platform::Screen::Get().Frame().At(x, y);
      if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 300) ++n;
    }
  return n;
}

}  // namespace pages::probe
