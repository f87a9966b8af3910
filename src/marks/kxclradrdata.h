// One highlighted address of a category: the highlight's id in its book's
// view, where it stands, and the user's mark. 11 packed little-endian bytes.
#pragma once

#include <cstdint>

#include "foundation/recordlayout.h"
#include "marks/markfile.h"

struct KxClrAdrData {
  static constexpr std::size_t Size = 11;

  std::uint8_t marked = 1;  // chosen for export and notes; a new address is marked
  std::int32_t hilitId = 0;
  std::int16_t book = 0;
  std::int16_t section = 0;
  std::int16_t page = 0;

  void Pack(std::uint8_t* p) const;
  static KxClrAdrData Unpack(const std::uint8_t* p);
  bool operator==(const KxClrAdrData&) const = default;
};

namespace marks {
using ClrAdrDataLayout = foundation::RecordLayout<&KxClrAdrData::marked, &KxClrAdrData::hilitId, &KxClrAdrData::book,
                                                  &KxClrAdrData::section, &KxClrAdrData::page>;
static_assert(ClrAdrDataLayout::kFields == KxClrAdrData::Size);
}  // namespace marks

inline void KxClrAdrData::Pack(std::uint8_t* p) const { marks::ClrAdrDataLayout::Pack(*this, p, Size); }
inline KxClrAdrData KxClrAdrData::Unpack(const std::uint8_t* p) {
  KxClrAdrData d;
  marks::ClrAdrDataLayout::Unpack(d, p);
  return d;
}
