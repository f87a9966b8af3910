#pragma once
// The order of a sorted list's texts under a folding table, shared by the
// lists that search them and the writers that sort them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace data {

// Byte-wise order of two texts mapped through the table (none: as stored);
// a text that is the start of the other comes first.
inline int CompareMapped(const uint8_t* table, std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t k = 0; k < common; ++k) {
    const int x = table ? table[uint8_t(a[k])] : uint8_t(a[k]);
    const int y = table ? table[uint8_t(b[k])] : uint8_t(b[k]);
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The same over the first n bytes at most; a text that ends first compares
// equal.
inline int CompareMappedPrefix(const uint8_t* table, std::string_view a, std::string_view b, size_t n) {
  const size_t m = std::min({a.size(), b.size(), n});
  return CompareMapped(table, a.substr(0, m), b.substr(0, m));
}

}  // namespace data
