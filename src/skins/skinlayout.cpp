/*
 * Works out where a table's rectangles lie in a given language, and where a key pad's keys lie.
 * ForLanguage moves pieces and captions in a copy while measuring them in the original, so the
 * order of the moves does not matter. A left-to-right language gets only its reading rows turned;
 * a right-to-left one, if the table mirrors, gets the regions' contents and the places turned.
 */
#include "skins/skinlayout.h"

#include <algorithm>

namespace skins {

namespace {

bool IsRegion(const Piece& p) { return p.region || p.role == Role::Window; }

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Edges are inclusive, so x goes to left + right - x and the two sides swap: 37 to 198 in a region
// from 0 to 799 becomes 601 to 762.
Rect MirrorIn(const Rect& r, const Rect& region) {
  const int axis = region.left + region.right;
  return {axis - r.right, r.top, axis - r.left, r.bottom};
}

// The smallest reading row `rect` lies in, if any.
const Rect* ReadingRowOf(const Table& table, const Rect& rect) {
  const Rect* best = nullptr;
  for (const Rect& row : table.readingRows)
    if (Contains(row, rect) && (!best || row.Width() < best->Width())) best = &row;
  return best;
}

// Numbers that run from the right in the table run from the left.
void TurnReadingRows(const Table& table, Table& out) {
  for (std::size_t i = 0; i < table.pieces.size(); ++i)
    if (const Rect* row = ReadingRowOf(table, table.pieces[i].rect))
      out.pieces[i].rect = MirrorIn(table.pieces[i].rect, *row);
  for (std::size_t i = 0; i < table.captions.size(); ++i)
    if (const Rect* row = ReadingRowOf(table, table.captions[i].rect))
      out.captions[i].rect = MirrorIn(table.captions[i].rect, *row);
}

}  // namespace

std::optional<Rect> RegionOf(const Table& table, const Rect& rect, const Piece* self) {
  std::optional<Rect> best;
  for (const Piece& p : table.pieces) {
    // A rectangle contains itself, so a region looking for the one around it must pass `self`. The
    // test is by address: `self` has to point into this table's pieces, not into a copy.
    if (&p == self || !IsRegion(p) || !Contains(p.rect, rect)) continue;
    if (!best || p.rect.Width() * p.rect.Height() < best->Width() * best->Height()) best = p.rect;
  }
  if (!best && Contains(table.window, rect)) best = table.window;
  return best;
}

Table ForLanguage(const Table& table, foundation::Language language) {
  Table out = table;
  if (!foundation::IsRightToLeft(language)) TurnReadingRows(table, out);
  if (!table.mirrorRightToLeft || !foundation::IsRightToLeft(language)) return out;
  for (std::size_t i = 0; i < table.pieces.size(); ++i) {
    const Piece& p = table.pieces[i];
    // Regions stay where they are, nested ones too; only what lies in them turns.
    if (IsRegion(p)) continue;
    if (const auto region = RegionOf(table, p.rect, &p)) out.pieces[i].rect = MirrorIn(p.rect, *region);
  }
  for (std::size_t i = 0; i < table.captions.size(); ++i)
    if (const auto region = RegionOf(table, table.captions[i].rect))
      out.captions[i].rect = MirrorIn(table.captions[i].rect, *region);
  const int width = table.window.Width();
  for (Place& place : out.places) {
    // Right is excluded and a place counts from the window's left edge, so the sum is the width:
    // 60 to 100 in 800 becomes 700 to 740.
    const platform::RECT r = place.rect;
    place.rect = {width - r.right, r.top, width - r.left, r.bottom};
  }
  return out;
}

std::vector<platform::RECT> KeyRects(const Piece& pad) {
  std::vector<platform::RECT> keys;
  const int columns = std::max(1, pad.columns), rows = std::max(1, pad.rows);
  // Rounds down and leaves the spare pixels at the right and bottom: 101 wide with 4 columns and a
  // gap of 3 gives (101 - 15) / 4 = 21, keys at 3, 27, 51 and 75, and 2 pixels over.
  const int width = (pad.rect.Width() - (columns + 1) * pad.gap) / columns;
  const int height = (pad.rect.Height() - (rows + 1) * pad.gap) / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int x = pad.gap + c * (width + pad.gap), y = pad.gap + r * (height + pad.gap);
      keys.push_back({x, y, x + width, y + height});
    }
  return keys;
}

}  // namespace skins
