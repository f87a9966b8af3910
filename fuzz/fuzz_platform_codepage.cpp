// The code page conversions over clipboard and file text: any bytes as
// UTF-8, as UTF-16 and as code page 1256. The table's answers must be the C
// library converter's, byte for byte, and every code page byte must come
// back from its Unicode form.
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "fuzzing.h"
#include "platform/codepage.h"

namespace {

// The C library's conversion: one replacement for each sequence it gives
// up on, skipping the lead unit and what continues it.
std::string System(const char* from, std::string_view in, char replacement, std::size_t (*skip)(std::string_view)) {
  iconv_t cd = iconv_open("CP1256", from);
  FUZZ_CHECK(cd != reinterpret_cast<iconv_t>(-1));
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

std::size_t Utf8Skip(std::string_view rest) {
  std::size_t n = 1;
  while (n < rest.size() && n < 4 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

std::size_t Utf16Skip(std::string_view rest) {
  char16_t unit = 0;
  std::memcpy(&unit, rest.data(), 2);
  return rest.size() >= 4 && unit >= 0xD800 && unit <= 0xDBFF ? 4 : 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(platform::Utf8ToCp1256(bytes) == System("UTF-8", bytes, '?', Utf8Skip));
  std::u16string wide(size / 2, u'\0');
  std::memcpy(wide.data(), data, wide.size() * 2);
  const char* utf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
  FUZZ_CHECK(platform::Utf16ToCp1256(wide, '_') == System(utf16, bytes.substr(0, wide.size() * 2), '_', Utf16Skip));
  FUZZ_CHECK(platform::Utf8ToCp1256(platform::Cp1256ToUtf8(bytes)) == bytes);
  FUZZ_CHECK(platform::Utf16ToCp1256(platform::Cp1256ToUtf16(bytes)) == bytes);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  for (const char* text : {"\xD8\xA7\xD9\x84 \xDB\x8C\xE2\x80\x8C", "a\xE4\xB8\xAD\x80\x80", "\xC0\x80\xED\xA0\x80",
                           "x\xF3\xA0\x80\x81y", "\xEF\xBB\xBF\xE2\x82", "\x40\xDB\x01\xDC", ""})
    seeds.Add(text);
}
