/*
 * Looks up a table's parts by name and gives the size of a sheet's bitmap.
 */
#include "skins/skintable.h"

#include <algorithm>

namespace skins {

namespace {

// Gives the first exact match as a pointer into the vector itself, so it goes stale when the
// vector grows.
template <class T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
  const auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return it == items.end() ? nullptr : &*it;
}

}  // namespace

// A sheet of width 0, or an index out of range, gets the table's width; the range test must come
// before the subscript.
int Table::SheetWidth(int sheet) const {
  const bool own =
      sheet >= 0 && sheet < static_cast<int>(sheets.size()) && sheets[static_cast<std::size_t>(sheet)].width;
  return own ? sheets[static_cast<std::size_t>(sheet)].width : width;
}

int Table::SheetHeight(int sheet) const {
  const bool own =
      sheet >= 0 && sheet < static_cast<int>(sheets.size()) && sheets[static_cast<std::size_t>(sheet)].height;
  return own ? sheets[static_cast<std::size_t>(sheet)].height : height;
}

const Piece* Table::FindPiece(std::string_view key) const { return FindByName(pieces, key); }
const Caption* Table::FindCaption(std::string_view key) const { return FindByName(captions, key); }
const Place* Table::FindPlace(std::string_view key) const { return FindByName(places, key); }

const KxColor* Table::FindColor(std::string_view key) const {
  const NamedColor* found = FindByName(colors, key);
  return found ? &found->color : nullptr;
}

}  // namespace skins
