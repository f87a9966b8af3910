#pragma once
// The C library's converter as the judge of the code page table, for the
// tests and the fuzz target alike: `in` converted from `from` to `to`, one
// `replacement` for each sequence iconv gives up on (skipping the lead unit
// and what continues it, as `skip` measures); nothing when iconv has no
// such conversion.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace iconvjudge {

inline std::optional<std::string> Convert(const char* to, const char* from, std::string_view in, char replacement,
                                          std::size_t (*skip)(std::string_view)) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  while (left > 0) {
    char buffer[256];
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += replacement;
      const std::size_t n = std::min(left, skip(std::string_view(src, left)));
      src += n;
      left -= n;
    }
  }
  iconv_close(cd);
  return out;
}

// A UTF-8 sequence: its lead byte and the continuation bytes after it.
inline std::size_t Utf8Skip(std::string_view rest) {
  std::size_t n = 1;
  while (n < rest.size() && n < 4 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// A UTF-16 unit, or a surrogate pair.
inline std::size_t Utf16Skip(std::string_view rest) {
  char16_t unit = 0;
  std::memcpy(&unit, rest.data(), 2);
  return rest.size() >= 4 && unit >= 0xD800 && unit <= 0xDBFF ? 4 : 2;
}

}  // namespace iconvjudge
