#pragma once
// Typing Persian text into the program's edits the way a user does: each
// letter through the key of the Persian keyboard (layout 0, or another
// layout asked for) that types it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/glyphkeyboard.h"
#include "foundation/glyphtable.h"
#include "platform/input.h"

namespace ground {

// The code points of UTF-8 text.
inline std::u32string Codepoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int j = 1; j < n && i + static_cast<std::size_t>(j) < utf8.size(); ++j)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(j)]) & 0x3F);
    out += cp;
    i += static_cast<std::size_t>(n);
  }
  return out;
}

// The key (a character of the US keyboard) that types a letter or a mark
// on keyboard layout `layout` (0, the Persian keyboard, unless said); 0
// when none does.
inline int PersianKeyFor(char32_t cp, int layout = 0) {
  for (int key = 33; key < 127; ++key) {
    const std::uint8_t typed = glyph::ScreenKeyRow(layout)[static_cast<std::size_t>(key - 32)];
    const auto* row = typed ? glyph::ScreenRow(typed) : nullptr;
    if (row && row->cp == cp) return key;
  }
  return 0;
}

// Which characters of the US keyboard's own go in as their keys: only the
// blank (the space bar), or every ASCII character (a query's digits and
// signs, which the Persian keyboard types as they are).
enum class AsciiKeys { Blank, All };

// Types a Persian text with the keys of the Persian keyboard (or of
// keyboard layout `layout`).
inline void TypePersian(const std::string& utf8, AsciiKeys ascii = AsciiKeys::Blank, int layout = 0) {
  for (char32_t cp : Codepoints(utf8)) {
    if (cp == U' ' || (ascii == AsciiKeys::All && cp < 0x80)) {
      platform::InjectChar(static_cast<int>(cp));
      continue;
    }
    const int key = PersianKeyFor(cp, layout);
    ASSERT_NE(key, 0) << "no key of layout " << layout << " types U+" << std::hex << static_cast<unsigned>(cp);
    platform::InjectChar(key);
  }
}

}  // namespace ground
