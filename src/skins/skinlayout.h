#pragma once
// A table as one language sees it: for a table that mirrors its layout,
// Persian and Arabic get every piece and caption that lies inside a
// region mirrored within that region, and every place mirrored within
// the window; English, and tables that do not mirror, as written, but for
// what lies in the table's reading rows, mirrored within its row.
#include <optional>
#include <vector>

#include "skins/skintable.h"

namespace skins {

Table ForLanguage(const Table& table, foundation::Language language);
// The keys of a key-pad piece, relative to its corner (right and bottom
// excluded), row by row from the left.
std::vector<platform::RECT> KeyRects(const Piece& pad);
// The rectangle of the region a piece or caption lies in (the smallest
// one other than `self`), if any.
std::optional<Rect> RegionOf(const Table& table, const Rect& rect, const Piece* self = nullptr);

}  // namespace skins
