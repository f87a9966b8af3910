// The test's own reader of the two annotation files, written from their
// layout and nothing of the stores: what a file holds, record by record,
// and the text each record names.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace annotread {

using Bytes = std::vector<std::uint8_t>;

struct Row {
  std::int32_t off = -1, len = 0, id = 0;
  std::int16_t book = 0, page = 0, section = 0;
};

inline std::int32_t I32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int16_t I16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

// The whole records after the flag byte; a piece at the end is not one.
inline std::vector<Row> Rows(const Bytes& file) {
  std::vector<Row> rows;
  for (std::size_t at = 1; file.size() >= 1 && at + 18 <= file.size(); at += 18) {
    const std::uint8_t* p = file.data() + at;
    rows.push_back({I32(p), I32(p + 4), I32(p + 8), I16(p + 12), I16(p + 14), I16(p + 16)});
  }
  return rows;
}

// The record's text up to its NUL; "<bad>" when its range leaves the file
// or the text has no NUL in it, "<none>" for a record without text.
inline std::string TextOf(const Bytes& texts, const Row& r) {
  if (r.off == -1 && r.len == 0) return "<none>";
  if (r.off < 0 || r.len <= 0 || static_cast<std::size_t>(r.off) + static_cast<std::size_t>(r.len) > texts.size())
    return "<bad>";
  const std::uint8_t* p = texts.data() + r.off;
  const void* nul = std::memchr(p, 0, static_cast<std::size_t>(r.len));
  if (!nul) return "<bad>";
  return std::string(reinterpret_cast<const char*>(p),
                     static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p));
}

inline Bytes Record(std::int32_t off, std::int32_t len, std::int32_t id, int book, int page, int section) {
  Bytes b(18);
  auto put32 = [&](std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
  };
  auto put16 = [&](std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(static_cast<unsigned>(v) >> 8);
  };
  put32(0, off);
  put32(4, len);
  put32(8, id);
  put16(12, book);
  put16(14, page);
  put16(16, section);
  return b;
}

}  // namespace annotread
