// One bookmark: the index name it is filed under and where its type-16 mark
// stands. 48 packed little-endian bytes, the last two a filler.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "marks/markfile.h"

struct KxBookMarkData {
  static constexpr std::size_t Size = 48;
  static constexpr std::size_t kNameField = 36;

  char name[kNameField] = {};  // always NUL-terminated in memory
  std::int32_t markId = 0;
  std::int16_t book = 0;
  std::int16_t page = 0;
  std::int16_t section = 0;

  std::string_view Name() const { return {name, ::strnlen(name, kNameField)}; }
  void SetName(std::string_view n) { marks::PutName(reinterpret_cast<std::uint8_t*>(name), kNameField, n); }

  void Pack(std::uint8_t* p) const {
    std::memcpy(p, name, kNameField);
    marks::PutU32(p + 36, markId);
    marks::PutU16(p + 40, book);
    marks::PutU16(p + 42, page);
    marks::PutU16(p + 44, section);
    p[46] = p[47] = 0;
  }
  // A name that fills its field without a NUL loses its last byte.
  static KxBookMarkData Unpack(const std::uint8_t* p, bool* unterminated = nullptr) {
    KxBookMarkData d;
    if (unterminated) *unterminated = std::memchr(p, 0, kNameField) == nullptr;
    d.SetName(marks::BoundedName(p, kNameField));
    d.markId = marks::GetI32(p + 36);
    d.book = marks::GetI16(p + 40);
    d.page = marks::GetI16(p + 42);
    d.section = marks::GetI16(p + 44);
    return d;
  }
  bool operator==(const KxBookMarkData& o) const {
    return Name() == o.Name() && markId == o.markId && book == o.book && page == o.page && section == o.section;
  }
};
