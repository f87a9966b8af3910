#pragma once
// Little-endian fields: the one reader and writer of the integers in the
// program's byte layouts (the library's data files, the mark stores, the
// indexed text files, documents, bitmaps, font resources, profile values).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Fields at `p`; the caller has made sure the bytes are there.
constexpr std::uint16_t GetU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
constexpr std::uint32_t GetU24(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
}
constexpr std::uint32_t GetU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
constexpr std::uint64_t GetU64(const std::uint8_t* p) {
  return std::uint64_t(GetU32(p)) | std::uint64_t(GetU32(p + 4)) << 32;
}
constexpr std::int16_t GetI16(const std::uint8_t* p) { return static_cast<std::int16_t>(GetU16(p)); }
constexpr std::int32_t GetI32(const std::uint8_t* p) { return static_cast<std::int32_t>(GetU32(p)); }

// A field of 1 to 4 bytes at `at` of `bytes`; bytes past the end read as 0.
constexpr std::uint32_t GetLE(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) {
    const std::size_t k = at + i;
    value = value << 8 | (k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u);
  }
  return value;
}

// Writes the low `width` (1 to 4) bytes of `v` at `p`.
template <typename Byte>
constexpr void PutLE(Byte* p, std::uint32_t v, std::size_t width) {
  static_assert(sizeof(Byte) == 1);
  for (std::size_t i = 0; i < width; ++i) p[i] = static_cast<Byte>(v >> (8 * i) & 0xFF);
}
constexpr void PutU16(std::uint8_t* p, std::uint32_t v) { PutLE(p, v, 2); }
constexpr void PutU24(std::uint8_t* p, std::uint32_t v) { PutLE(p, v, 3); }
constexpr void PutU32(std::uint8_t* p, std::uint32_t v) { PutLE(p, v, 4); }
constexpr void PutU64(std::uint8_t* p, std::uint64_t v) {
  PutU32(p, static_cast<std::uint32_t>(v));
  PutU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// Appends the low `width` (1 to 4) bytes of `v` to a byte string or vector.
template <typename Bytes>
void AppendLE(Bytes& out, std::uint32_t v, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out.push_back(static_cast<typename Bytes::value_type>(v >> (8 * i) & 0xFF));
}

}  // namespace platform
