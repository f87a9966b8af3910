#include "skins/skintable.h"

#include <algorithm>

namespace skins {

namespace {

template <class T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
  const auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return it == items.end() ? nullptr : &*it;
}

}  // namespace

const Piece* Table::FindPiece(std::string_view key) const { return FindByName(pieces, key); }
const Caption* Table::FindCaption(std::string_view key) const { return FindByName(captions, key); }
const Place* Table::FindPlace(std::string_view key) const { return FindByName(places, key); }

const KxColor* Table::FindColor(std::string_view key) const {
  const NamedColor* found = FindByName(colors, key);
  return found ? &found->color : nullptr;
}

}  // namespace skins
