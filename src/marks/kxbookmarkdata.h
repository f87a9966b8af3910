// One bookmark: the index name it is filed under and where its type-16 mark
// stands. 48 packed little-endian bytes, the last two a filler.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/recordlayout.h"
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

  void Pack(std::uint8_t* p) const;
  // A name that fills its field without a NUL loses its last byte.
  static KxBookMarkData Unpack(const std::uint8_t* p, bool* unterminated = nullptr);
  bool operator==(const KxBookMarkData& o) const {
    return Name() == o.Name() && markId == o.markId && book == o.book && page == o.page && section == o.section;
  }
};

namespace marks {
// The last two bytes of a record are a zero filler.
using BookMarkDataLayout =
    foundation::RecordLayout<&KxBookMarkData::name, &KxBookMarkData::markId, &KxBookMarkData::book,
                             &KxBookMarkData::page, &KxBookMarkData::section>;
static_assert(BookMarkDataLayout::kFields + 2 == KxBookMarkData::Size);
}  // namespace marks

inline void KxBookMarkData::Pack(std::uint8_t* p) const { marks::BookMarkDataLayout::Pack(*this, p, Size); }
inline KxBookMarkData KxBookMarkData::Unpack(const std::uint8_t* p, bool* unterminated) {
  constexpr std::size_t kNameAt = marks::BookMarkDataLayout::OffsetOf<&KxBookMarkData::name>();
  if (unterminated) *unterminated = std::memchr(p + kNameAt, 0, kNameField) == nullptr;
  KxBookMarkData d;
  marks::BookMarkDataLayout::Unpack(d, p);
  return d;
}
