// One highlight category: a colour, a title and the id that names its
// address file. 43 packed little-endian bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/kxcolor.h"
#include "foundation/recordlayout.h"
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

  void Pack(std::uint8_t* p) const;
  // A title that fills its field without a NUL loses its last byte.
  static KxClrTitleData Unpack(const std::uint8_t* p, bool* unterminated = nullptr);
};

namespace marks {
using ClrTitleDataLayout =
    foundation::RecordLayout<&KxClrTitleData::color, &KxClrTitleData::title, &KxClrTitleData::id>;
static_assert(ClrTitleDataLayout::kFields == KxClrTitleData::Size);
}  // namespace marks

inline void KxClrTitleData::Pack(std::uint8_t* p) const { marks::ClrTitleDataLayout::Pack(*this, p, Size); }
inline KxClrTitleData KxClrTitleData::Unpack(const std::uint8_t* p, bool* unterminated) {
  constexpr std::size_t kTitleAt = marks::ClrTitleDataLayout::OffsetOf<&KxClrTitleData::title>();
  if (unterminated) *unterminated = std::memchr(p + kTitleAt, 0, kTitleField) == nullptr;
  KxClrTitleData d;
  marks::ClrTitleDataLayout::Unpack(d, p);
  return d;
}
