#include "platform/codepage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace platform {
namespace {

constexpr const char* kCp1256 = "CP1256";
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
  }
  ~Converter() { ::iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; on a character it cannot convert or a malformed
  // sequence it writes `replacement` and skips `skip(rest)` input bytes.
  template <typename Skip>
  std::string Run(std::string_view in, std::string_view replacement, Skip skip) {
    std::string out;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[1024];
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      const size_t r = ::iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (r == static_cast<size_t>(-1) && errno != E2BIG) {
        out += replacement;
        const size_t n = std::min(left, skip(std::string_view(src, left)));
        src += n;
        left -= n;
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

size_t Utf16Unit(std::string_view rest) {
  if (rest.size() >= 4) {
    char16_t unit;
    std::memcpy(&unit, rest.data(), 2);
    if (unit >= 0xD800 && unit <= 0xDBFF) return 4;
  }
  return 2;
}

size_t Utf8Sequence(std::string_view rest) {
  size_t n = 1;
  while (n < rest.size() && n < 4 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

std::u16string ToUtf16(std::string_view text, const char* from, size_t (*skip)(std::string_view)) {
  const char16_t replacement = u'\uFFFD';
  std::string bytes =
      Converter(kUtf16, from).Run(text, std::string_view(reinterpret_cast<const char*>(&replacement), 2), skip);
  std::u16string out(bytes.size() / 2, u'\0');
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

std::string_view Bytes(std::u16string_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * 2};
}

size_t OneByte(std::string_view) { return 1; }

}  // namespace

std::u16string Cp1256ToUtf16(std::string_view text) { return ToUtf16(text, kCp1256, OneByte); }

std::u16string Utf8ToUtf16(std::string_view text) { return ToUtf16(text, "UTF-8", Utf8Sequence); }

std::string Utf16ToUtf8(std::u16string_view text) {
  return Converter("UTF-8", kUtf16).Run(Bytes(text), "\xEF\xBF\xBD", Utf16Unit);
}

std::string Utf16ToCp1256(std::u16string_view text, char replacement) {
  return Converter(kCp1256, kUtf16).Run(Bytes(text), std::string_view(&replacement, 1), Utf16Unit);
}

std::string Cp1256ToUtf8(std::string_view text) { return Converter("UTF-8", kCp1256).Run(text, "?", OneByte); }

std::string Utf8ToCp1256(std::string_view text, char replacement) {
  return Converter(kCp1256, "UTF-8").Run(text, std::string_view(&replacement, 1), Utf8Sequence);
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace platform
