#include "platform/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/desktop.h"
#include "platform/screensize.h"
#include "platform/sysmetrics.h"

namespace platform {

namespace {

// Pixels as they are, two at a time, without what a writer may have left
// in their unused top byte.
void CopyPixels(const Pixel* from, Pixel* to, int count) {
  int x = 0;
  for (; x + 2 <= count; x += 2) {
    std::uint64_t two;
    std::memcpy(&two, from + x, sizeof two);
    two &= 0x00FFFFFF00FFFFFFu;
    std::memcpy(to + x, &two, sizeof two);
  }
  if (x < count) to[x] = from[x] & 0xFFFFFF;
}

}  // namespace

Screen& Screen::Get() {
  static Screen screen;
  return screen;
}

Screen::Screen() = default;

bool Screen::SetSize(int width, int height) {
  if (!IsScreenSize({width, height}) && !IsNarrowScreen({width, height})) return false;
  if (size_.cx != width || size_.cy != height) frame_.reset();
  size_ = {width, height};
  DamageAll();
  return true;
}

void Screen::ComposeInto(Pixel* pixels) {
  frame_ = pixels ? Bitmap::OverPixels(size_.cx, size_.cy, pixels) : nullptr;
  DamageAll();
}

const std::shared_ptr<Bitmap>& Screen::FrameBitmap() const {
  if (!frame_) frame_ = std::make_shared<Bitmap>(size_.cx, size_.cy, BitmapKind::Color);
  return frame_;
}

void Screen::DamageAll() {
  damage_ = Region(RECT{0, 0, size_.cx, size_.cy});
  layers_.clear();
}

Screen::CaretPlace Screen::CaretNow() const {
  CaretPlace now;
  if (!CaretBlinkOn()) return now;
  const CaretState& c = GetCaretState();
  POINT p = c.pos;
  c.owner->ClientToScreen(p);
  now.on = true;
  now.rect = RectXYWH(p.x, p.y, c.width, c.height);
  now.shape = c.shape;
  // Where the caret may show: its window's visible area, on the screen.
  now.clip = c.owner->VisibleRegionOnSurface(true);
  const RECT top = c.owner->GetTopLevelParent()->GetWindowRect();
  now.clip.Offset(top.left, top.top);
  now.clip = now.clip.Combined(Region(now.rect), RegionOp::And);
  return now;
}

void Screen::Composite() {
  Bitmap& f = *FrameBitmap();
  const RECT screen = f.Bounds();
  // The desktop's colour: a change of it recomposes everything.
  const Pixel background = ToPixel(GetSysColor(COLOR_BACKGROUND));
  if (background != background_) {
    background_ = background;
    DamageAll();
  }
  std::vector<Layer> layers;
  std::vector<const Window*> windows;
  std::vector<RECT> written;
  for (auto it = Desktop::Get().topLevels.rbegin(); it != Desktop::Get().topLevels.rend(); ++it) {
    Window* w = *it;
    const bool visible = w->GetStyle() & WS_VISIBLE;
    auto surface = visible ? w->Surface() : w->SurfaceIfAny();
    if (!surface) continue;
    const RECT r = w->GetWindowRect();
    // What a surface had written on it since the last composition.
    for (const RECT& part : surface->TakeWrittenParts())
      if (visible) written.push_back(screen.Intersect(part.Offset(r.left, r.top)));
    if (!visible) continue;
    Region inFrame(screen.Intersect(RectXYWH(r.left, r.top, surface->Width(), surface->Height())));
    Layer layer;
    layer.window = w;
    layer.surface = surface.get();
    layer.shown = w->AreaAt({r.left, r.top}).Combined(inFrame, RegionOp::And);
    layer.layered = w->GetExStyle() & WS_EX_LAYERED;
    layer.alpha = layer.layered ? w->LayeredAlpha() : 255;
    layers.push_back(std::move(layer));
    windows.push_back(w);
  }
  // One region of all the parts written: a surface written row by row
  // gives a rectangle a row, too many to add to the damage one by one.
  if (!written.empty()) damage_ = damage_.Combined(Region::FromRects(written), RegionOp::Or);
  // A window shown, hidden, moved, stacked anew, reshaped or faded: what it
  // covered before and what it covers now.
  for (std::size_t i = 0; i < std::max(layers.size(), layers_.size()); ++i) {
    const bool same = i < layers.size() && i < layers_.size() && layers[i] == layers_[i];
    if (same) continue;
    if (i < layers_.size()) damage_ = damage_.Combined(layers_[i].shown, RegionOp::Or);
    if (i < layers.size()) damage_ = damage_.Combined(layers[i].shown, RegionOp::Or);
  }
  // The caret blinks, moves or goes: where it was and where it is.
  CaretPlace caret = CaretNow();
  if (!(caret == caret_)) {
    damage_ = damage_.Combined(caret_.clip, RegionOp::Or);
    damage_ = damage_.Combined(caret.clip, RegionOp::Or);
  }
  composed_ = damage_.Combined(Region(screen), RegionOp::And);
  damage_.SetEmpty();
  layers_ = std::move(layers);
  caret_ = std::move(caret);
  if (!composed_.IsEmpty()) Compose(f, composed_, layers_, windows);
  if (CheckingCompositions()) CheckComposition(windows);
}

// Development check (TAVELON_CHECK_COMPOSITION=1): every composition is
// compared with the whole picture composed afresh, and a difference ends
// the process naming the first pixel that differs, so that a test suite run
// with it set shows any change the composition missed.
bool Screen::CheckingCompositions() {
  static const bool checking = [] {
    const char* set = std::getenv("TAVELON_CHECK_COMPOSITION");
    return set && *set && *set != '0';
  }();
  return checking;
}

void Screen::CheckComposition(const std::vector<const Window*>& windows) const {
  const Bitmap& f = *FrameBitmap();
  Bitmap whole(f.Width(), f.Height(), BitmapKind::Color);
  Compose(whole, Region(f.Bounds()), layers_, windows);
  for (int y = 0; y < f.Height(); ++y)
    for (int x = 0; x < f.Width(); ++x)
      if (whole.At(x, y) != f.At(x, y)) {
        std::fprintf(stderr, "composition missed a change at %d,%d: %06x shown, %06x composed whole\n", x, y,
                     f.At(x, y), whole.At(x, y));
        std::abort();
      }
}

void Screen::Compose(Bitmap& f, const Region& area, const std::vector<Layer>& layers,
                     const std::vector<const Window*>& windows) const {
  // The desktop's colour goes only where no opaque window lies.
  Region desktop = area;
  for (const Layer& layer : layers)
    if (!layer.layered) desktop = desktop.Combined(layer.shown, RegionOp::Diff);
  for (const RECT& part : desktop.Rects())
    for (int y = part.top; y < part.bottom; ++y) std::fill_n(f.Row(y) + part.left, part.Width(), background_);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Layer& layer = layers[i];
    const RECT r = windows[i]->GetWindowRect();
    const Region shown = layer.shown.Combined(area, RegionOp::And);
    for (const RECT& part : shown.Rects())
      for (int y = part.top; y < part.bottom; ++y) {
        const Pixel* from = layer.surface->Row(y - r.top) + (part.left - r.left);
        Pixel* to = f.Row(y) + part.left;
        if (layer.alpha == 255)
          CopyPixels(from, to, part.Width());
        else
          for (int x = 0; x < part.Width(); ++x) to[x] = BlendPixel(from[x], to[x], layer.alpha);
      }
  }
  if (caret_.on) {
    const Region inverted = caret_.clip.Combined(area, RegionOp::And);
    for (const RECT& part : inverted.Rects())
      for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
          if (caret_.shape == CaretShape::Grey && ((x + y) & 1)) continue;
          f.Row(y)[x] ^= 0xFFFFFF;
        }
  }
}

COLORREF Screen::PixelAt(int x, int y) {
  Composite();
  if (!Frame().Bounds().Contains({x, y})) return CLR_INVALID;
  return ToColorRef(Frame().At(x, y));
}

bool Screen::WritePng(const std::string& path) {
  Composite();
  return WriteBitmapPng(Frame(), path);
}

std::unique_ptr<DC> Screen::GetDC() {
  Composite();
  // What is drawn on the picture itself lasts until the next composition,
  // which composes everything again.
  DamageAll();
  return std::make_unique<DC>(FrameBitmap(), POINT{}, Region(FrameBitmap()->Bounds()));
}

}  // namespace platform
