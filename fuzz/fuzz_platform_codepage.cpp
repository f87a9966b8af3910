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
#include "platform/iconvjudge.h"

namespace {

// The C library's conversion (tests/platform/iconvjudge.h) to code page 1256.
std::string System(const char* from, std::string_view in, char replacement, std::size_t (*skip)(std::string_view)) {
  const std::optional<std::string> out = iconvjudge::Convert("CP1256", from, in, replacement, skip);
  FUZZ_CHECK(out.has_value());
  return *out;
}

using iconvjudge::Utf16Skip;
using iconvjudge::Utf8Skip;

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
