// One highlighted address of a category: the highlight's id in its book's
// view, where it stands, and the user's mark. 11 packed little-endian bytes.
#pragma once

#include <cstdint>

#include "marks/markfile.h"

struct KxClrAdrData {
  static constexpr std::size_t Size = 11;

  std::uint8_t marked = 1;  // chosen for export and notes; a new address is marked
  std::int32_t hilitId = 0;
  std::int16_t book = 0;
  std::int16_t section = 0;
  std::int16_t page = 0;

  void Pack(std::uint8_t* p) const {
    p[0] = marked;
    marks::PutU32(p + 1, hilitId);
    marks::PutU16(p + 5, book);
    marks::PutU16(p + 7, section);
    marks::PutU16(p + 9, page);
  }
  static KxClrAdrData Unpack(const std::uint8_t* p) {
    KxClrAdrData d;
    d.marked = p[0];
    d.hilitId = marks::GetI32(p + 1);
    d.book = marks::GetI16(p + 5);
    d.section = marks::GetI16(p + 7);
    d.page = marks::GetI16(p + 9);
    return d;
  }
  bool operator==(const KxClrAdrData&) const = default;
};
