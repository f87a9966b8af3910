#include "skins/skinlayout.h"

namespace skins {

namespace {

bool IsRegion(const Piece& p) { return p.region || p.role == Role::Window; }

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

Rect MirrorIn(const Rect& r, const Rect& region) {
  const int axis = region.left + region.right;
  return {axis - r.right, r.top, axis - r.left, r.bottom};
}

}  // namespace

std::optional<Rect> RegionOf(const Table& table, const Rect& rect, const Piece* self) {
  std::optional<Rect> best;
  for (const Piece& p : table.pieces) {
    if (&p == self || !IsRegion(p) || !Contains(p.rect, rect)) continue;
    if (!best || p.rect.Width() * p.rect.Height() < best->Width() * best->Height()) best = p.rect;
  }
  if (!best && Contains(table.window, rect)) best = table.window;
  return best;
}

Table ForLanguage(const Table& table, int language) {
  Table out = table;
  if (!table.mirrorRightToLeft || language == 2) return out;
  for (std::size_t i = 0; i < table.pieces.size(); ++i) {
    const Piece& p = table.pieces[i];
    if (IsRegion(p)) continue;
    if (const auto region = RegionOf(table, p.rect, &p)) out.pieces[i].rect = MirrorIn(p.rect, *region);
  }
  for (std::size_t i = 0; i < table.captions.size(); ++i)
    if (const auto region = RegionOf(table, table.captions[i].rect))
      out.captions[i].rect = MirrorIn(table.captions[i].rect, *region);
  const int width = table.window.Width();
  for (Place& place : out.places) {
    const platform::RECT r = place.rect;
    place.rect = {width - r.right, r.top, width - r.left, r.bottom};
  }
  return out;
}

}  // namespace skins
