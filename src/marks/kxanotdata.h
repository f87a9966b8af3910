// One annotation's address: where its text lies in the text file and where
// its anchor mark stands in the library. 18 packed little-endian bytes.
#pragma once

#include <cstdint>

#include "foundation/recordlayout.h"
#include "marks/markfile.h"

struct KxAnotData {
  static constexpr std::size_t Size = 18;
  static constexpr std::int32_t kMaxTextLength = 10000;  // NUL included

  std::int32_t textOffset = -1;  // -1: no text
  std::int32_t textLength = 0;   // NUL included; 0: no text
  std::int32_t markId = 0;
  std::int16_t book = 0;
  std::int16_t page = 0;
  std::int16_t section = 0;

  void Pack(std::uint8_t* p) const;
  static KxAnotData Unpack(const std::uint8_t* p);
  bool operator==(const KxAnotData&) const = default;
};

namespace marks {
using AnotDataLayout = foundation::RecordLayout<&KxAnotData::textOffset, &KxAnotData::textLength, &KxAnotData::markId,
                                                &KxAnotData::book, &KxAnotData::page, &KxAnotData::section>;
static_assert(AnotDataLayout::kFields == KxAnotData::Size);
}  // namespace marks

inline void KxAnotData::Pack(std::uint8_t* p) const { marks::AnotDataLayout::Pack(*this, p, Size); }
inline KxAnotData KxAnotData::Unpack(const std::uint8_t* p) {
  KxAnotData d;
  marks::AnotDataLayout::Unpack(d, p);
  return d;
}
