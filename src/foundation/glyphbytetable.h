// A per-byte fact of the glyph encoding worked out once for all 256 bytes,
// so that a lookup is an index rather than a walk over the master table
// (several of these facts are asked for once per byte of a text).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace glyph {

template <typename T, typename Fact>
std::array<T, 256> TableOfBytes(Fact fact) {
  std::array<T, 256> table{};
  for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = fact(static_cast<std::uint8_t>(b));
  return table;
}

}  // namespace glyph
