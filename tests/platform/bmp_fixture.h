#pragma once
// Writes small BMP files in memory for tests.
#include <cstdint>
#include <vector>

#include "platform/dib.h"
#include "platform/littleendian.h"

namespace platform::test {

// A DIB of the given depth whose pixel (x, y) has colour-table index or
// colour f(x, y).
template <typename F>
Dib MakeDib(int w, int h, int bits, F f, std::vector<COLORREF> table = {}) {
  Dib d = *Dib::Create(w, h, bits);
  if (!table.empty()) d.Colors() = table;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = d.RowFromTop(y);
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = f(x, y);
      if (bits >= 24) {
        std::uint8_t* q = row + x * (bits / 8);
        q[0] = static_cast<std::uint8_t>(GetBValue(v));
        q[1] = static_cast<std::uint8_t>(GetGValue(v));
        q[2] = static_cast<std::uint8_t>(GetRValue(v));
      } else {
        int per = 8 / bits;
        int shift = (per - 1 - x % per) * bits;
        row[x / per] = static_cast<std::uint8_t>(row[x / per] | (v << shift));
      }
    }
  }
  return d;
}

inline void Poke32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v) { PutU32(b.data() + at, v); }

}  // namespace platform::test
