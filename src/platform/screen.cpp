#include "platform/screen.h"

#include <algorithm>
#include <vector>

#include "platform/caret.h"
#include "platform/desktop.h"
#include "platform/screensize.h"
#include "platform/sysmetrics.h"

namespace platform {

Screen& Screen::Get() {
  static Screen screen;
  return screen;
}

Screen::Screen() : frame_(std::make_shared<Bitmap>(800, 600, BitmapKind::Color)) {}

bool Screen::SetSize(int width, int height) {
  if (!IsScreenSize({width, height}) && !IsNarrowScreen({width, height})) return false;
  frame_ = std::make_shared<Bitmap>(width, height, BitmapKind::Color);
  return true;
}

void Screen::Composite() {
  Bitmap& f = *frame_;
  RECT screen = f.Bounds();
  auto& tops = Desktop::Get().topLevels;
  struct Layer {
    Window* window;
    Region shown;
  };
  std::vector<Layer> layers;
  // The desktop's colour goes only where no opaque window lies: a frame is
  // composed for every present, and filling the whole screen first doubled
  // its cost under a full-screen window.
  Region desktop(screen);
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* w = *it;
    auto surface = w->Surface();
    if (!(w->GetStyle() & WS_VISIBLE) || !surface) continue;
    RECT r = w->GetWindowRect();
    Region inFrame(screen.Intersect(RectXYWH(r.left, r.top, surface->Width(), surface->Height())));
    Region shown = w->AreaAt({r.left, r.top}).Combined(inFrame, RegionOp::And);
    if (!(w->GetExStyle() & WS_EX_LAYERED)) desktop = desktop.Combined(shown, RegionOp::Diff);
    layers.push_back({w, std::move(shown)});
  }
  const Pixel background = ToPixel(GetSysColor(COLOR_BACKGROUND));
  for (const RECT& part : desktop.Rects())
    for (int y = part.top; y < part.bottom; ++y) std::fill_n(f.Row(y) + part.left, part.Width(), background);
  for (const Layer& layer : layers) {
    Window* w = layer.window;
    auto surface = w->Surface();
    RECT r = w->GetWindowRect();
    const Region& shown = layer.shown;
    int alpha = (w->GetExStyle() & WS_EX_LAYERED) ? w->LayeredAlpha() : 255;
    for (const RECT& part : shown.Rects())
      for (int y = part.top; y < part.bottom; ++y) {
        const Pixel* from = surface->Row(y - r.top) + (part.left - r.left);
        Pixel* to = f.Row(y) + part.left;
        for (int x = 0; x < part.Width(); ++x)
          to[x] = alpha == 255 ? from[x] & 0xFFFFFF : BlendPixel(from[x], to[x], alpha);
      }
  }
  if (CaretBlinkOn()) {
    const CaretState& c = GetCaretState();
    POINT p = c.pos;
    c.owner->ClientToScreen(p);
    Region vis = c.owner->VisibleRegionOnSurface(true);
    RECT top = c.owner->GetTopLevelParent()->GetWindowRect();
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        int sx = p.x + x, sy = p.y + y;
        if (!screen.Contains({sx, sy})) continue;
        if (!vis.Contains({sx - top.left, sy - top.top})) continue;
        if (c.shape == CaretShape::Grey && ((sx + sy) & 1)) continue;
        f.Set(sx, sy, f.At(sx, sy) ^ 0xFFFFFF);
      }
  }
}

COLORREF Screen::PixelAt(int x, int y) {
  Composite();
  if (!frame_->Bounds().Contains({x, y})) return CLR_INVALID;
  return ToColorRef(frame_->At(x, y));
}

bool Screen::WritePng(const std::string& path) {
  Composite();
  return WriteBitmapPng(*frame_, path);
}

std::unique_ptr<DC> Screen::GetDC() {
  Composite();
  return std::make_unique<DC>(frame_, POINT{}, Region(frame_->Bounds()));
}

}  // namespace platform
