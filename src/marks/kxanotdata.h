// One annotation's address: where its text lies in the text file and where
// its anchor mark stands in the library. 18 packed little-endian bytes.
#pragma once

#include <cstdint>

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

  void Pack(std::uint8_t* p) const {
    marks::PutU32(p, textOffset);
    marks::PutU32(p + 4, textLength);
    marks::PutU32(p + 8, markId);
    marks::PutU16(p + 12, book);
    marks::PutU16(p + 14, page);
    marks::PutU16(p + 16, section);
  }
  static KxAnotData Unpack(const std::uint8_t* p) {
    KxAnotData d;
    d.textOffset = marks::GetI32(p);
    d.textLength = marks::GetI32(p + 4);
    d.markId = marks::GetI32(p + 8);
    d.book = marks::GetI16(p + 12);
    d.page = marks::GetI16(p + 14);
    d.section = marks::GetI16(p + 16);
    return d;
  }
  bool operator==(const KxAnotData&) const = default;
};
