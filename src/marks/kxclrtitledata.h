// One highlight category: a colour, a title and the id that names its
// address file. 43 packed little-endian bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/kxcolor.h"
#include "marks/markfile.h"

struct KxClrTitleData {
  static constexpr std::size_t Size = 43;
  static constexpr std::size_t kTitleField = 35;
  static constexpr std::int32_t kMaxId = 99999;

  KxColor color;                 // stored as its 4-byte value
  char title[kTitleField] = {};  // always NUL-terminated in memory
  std::int32_t id = 0;

  std::string_view Title() const { return {title, ::strnlen(title, kTitleField)}; }
  void SetTitle(std::string_view t) { marks::PutName(reinterpret_cast<std::uint8_t*>(title), kTitleField, t); }

  void Pack(std::uint8_t* p) const {
    marks::PutU32(p, color.Value());
    std::memcpy(p + 4, title, kTitleField);
    marks::PutU32(p + 39, id);
  }
  static KxClrTitleData Unpack(const std::uint8_t* p, bool* unterminated = nullptr) {
    KxClrTitleData d;
    d.color = KxColor(static_cast<std::uint32_t>(marks::GetI32(p)));
    if (unterminated) *unterminated = std::memchr(p + 4, 0, kTitleField) == nullptr;
    d.SetTitle(marks::BoundedName(p + 4, kTitleField));
    d.id = marks::GetI32(p + 39);
    return d;
  }
};
