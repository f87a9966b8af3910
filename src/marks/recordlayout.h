#pragma once
// The packed layout of a mark record, written down once: its members in
// file order. Integers are little-endian in their own width, a colour takes
// its four-byte value, a text field its whole array (NUL-terminated in
// memory, the bytes up to the first NUL when read). Pack and Unpack both
// walk the list, so no offset is written twice.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/kxcolor.h"
#include "marks/markfile.h"
#include "platform/littleendian.h"

namespace marks {

namespace layout {

template <typename MemberPointer>
struct MemberOf;
template <typename Class, typename Field>
struct MemberOf<Field Class::*> {
  using Type = Field;
};

template <auto Member>
using FieldType = typename MemberOf<decltype(Member)>::Type;

template <typename T>
constexpr std::size_t Width() {
  if constexpr (std::is_same_v<T, KxColor>) {
    return 4;
  } else {
    return sizeof(T);
  }
}

template <typename T>
void Put(std::uint8_t* p, const T& value) {
  if constexpr (std::is_array_v<T>) {
    std::memcpy(p, value, sizeof(T));
  } else if constexpr (std::is_same_v<T, KxColor>) {
    platform::PutU32(p, value.Value());
  } else {
    platform::PutLE(p, static_cast<std::uint32_t>(value), sizeof(T));
  }
}

template <typename T>
void Get(const std::uint8_t* p, T& value) {
  if constexpr (std::is_array_v<T>) {
    PutName(reinterpret_cast<std::uint8_t*>(value), sizeof(T), BoundedName(p, sizeof(T)));
  } else if constexpr (std::is_same_v<T, KxColor>) {
    value = KxColor(platform::GetU32(p));
  } else if constexpr (sizeof(T) == 4) {
    value = static_cast<T>(platform::GetU32(p));
  } else if constexpr (sizeof(T) == 2) {
    value = static_cast<T>(platform::GetU16(p));
  } else {
    value = static_cast<T>(p[0]);
  }
}

}  // namespace layout

template <auto... Members>
struct RecordLayout {
  // The bytes the members take; a record may be longer (a zero filler).
  static constexpr std::size_t kFields = (layout::Width<layout::FieldType<Members>>() + ...);

  // Where a member starts in the record.
  template <auto Member>
  static constexpr std::size_t OffsetOf() {
    std::size_t at = 0, found = 0;
    ((found = IsMember<Member, Members>() ? at : found, at += layout::Width<layout::FieldType<Members>>()), ...);
    return found;
  }

  // Writes `size` bytes: the members, then zeros.
  template <typename Rec>
  static void Pack(const Rec& rec, std::uint8_t* p, std::size_t size) {
    std::size_t at = 0;
    ((layout::Put(p + at, rec.*Members), at += layout::Width<layout::FieldType<Members>>()), ...);
    std::memset(p + at, 0, size - at);
  }

  template <typename Rec>
  static void Unpack(Rec& rec, const std::uint8_t* p) {
    std::size_t at = 0;
    ((layout::Get(p + at, rec.*Members), at += layout::Width<layout::FieldType<Members>>()), ...);
  }

 private:
  template <auto A, auto B>
  static constexpr bool IsMember() {
    if constexpr (std::is_same_v<decltype(A), decltype(B)>) {
      return A == B;
    } else {
      return false;
    }
  }
};

}  // namespace marks
