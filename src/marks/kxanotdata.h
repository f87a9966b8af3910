// One annotation's address: where its text lies in the text file and where
// its anchor mark stands in the library. 18 packed little-endian bytes.
#pragma once

#include <cstdint>

#include "marks/kxmarkfile.h"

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
    kxmark::PutU32(p, textOffset);
    kxmark::PutU32(p + 4, textLength);
    kxmark::PutU32(p + 8, markId);
    kxmark::PutU16(p + 12, book);
    kxmark::PutU16(p + 14, page);
    kxmark::PutU16(p + 16, section);
  }
  static KxAnotData Unpack(const std::uint8_t* p) {
    KxAnotData d;
    d.textOffset = kxmark::GetI32(p);
    d.textLength = kxmark::GetI32(p + 4);
    d.markId = kxmark::GetI32(p + 8);
    d.book = kxmark::GetI16(p + 12);
    d.page = kxmark::GetI16(p + 14);
    d.section = kxmark::GetI16(p + 16);
    return d;
  }
  bool operator==(const KxAnotData&) const = default;
};
