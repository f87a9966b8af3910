#pragma once
// The packed layout of a file record, written down once: its members in
// file order. Integers are little-endian in their own width (a `U24` in
// three bytes), a colour takes its four-byte value, a text field its whole
// array (NUL-terminated in memory, the bytes up to the first NUL when
// read). Pack, Append and Unpack all walk the list, so no offset is written
// twice. The records declared with it: the mark stores' (src/marks/kx*data.h),
// the per-book marks file's (src/view/kxmarksfile.cpp), the contents trees'
// (foundation/contentsrecords.h), the page files' of the library
// (data/tavlformat.h) and the kept copies of unsaved notes
// (edit/editor/keptcopy.cpp).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/kxcolor.h"
#include "platform/littleendian.h"

namespace foundation {

// An unsigned 24-bit field: three bytes in the file, a 32-bit integer in
// memory (the high byte is dropped when written).
struct U24 {
  std::uint32_t value = 0;
  constexpr U24() = default;
  constexpr U24(std::uint32_t v) : value(v) {}  // NOLINT: a field reads as its number
  constexpr operator std::uint32_t() const { return value; }
};

// A fixed-size text field read from a file may lack its terminator: take the
// bytes up to the first NUL or the end of the field.
std::string BoundedName(const std::uint8_t* field, std::size_t size);
// Copies a name into a fixed field, cut to leave room for the NUL.
void PutName(std::uint8_t* field, std::size_t size, std::string_view name);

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
  } else if constexpr (std::is_same_v<T, U24>) {
    return 3;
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
  } else if constexpr (std::is_same_v<T, U24>) {
    platform::PutU24(p, value.value);
  } else if constexpr (sizeof(T) == 8) {
    platform::PutU64(p, static_cast<std::uint64_t>(value));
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
  } else if constexpr (std::is_same_v<T, U24>) {
    value = U24(platform::GetU24(p));
  } else if constexpr (sizeof(T) == 8) {
    value = static_cast<T>(platform::GetU64(p));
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

  // Appends the record (`size` bytes, at least kFields) to a byte string.
  template <typename Rec>
  static void Append(const Rec& rec, std::string& out, std::size_t size = kFields) {
    const std::size_t at = out.size();
    out.resize(at + size);
    Pack(rec, reinterpret_cast<std::uint8_t*>(out.data() + at), size);
  }

  template <typename Rec>
  static void Unpack(Rec& rec, const std::uint8_t* p) {
    std::size_t at = 0;
    ((layout::Get(p + at, rec.*Members), at += layout::Width<layout::FieldType<Members>>()), ...);
  }

  // The record at `p`; the caller has made sure its kFields bytes are there.
  template <typename Rec>
  static Rec Read(const std::uint8_t* p) {
    Rec rec{};
    Unpack(rec, p);
    return rec;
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

}  // namespace foundation
