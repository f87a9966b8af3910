#pragma once
// Stand-in for the program's glyph encoding while its master table is being
// designed: every Persian and Arabic letter gets one byte of the data encoding
// (no contextual forms), diacritics get the mark bytes, digits stay ASCII.
// The builder turns its UTF-8 sources into stored text through
// EncodeDataText; the real glyph encoding replaces both functions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavl {

// UTF-8 -> data encoding. Blanks and ASCII punctuation pass through; a
// character the encoding cannot hold gives nullopt and its code point in *bad.
std::optional<std::string> EncodeDataText(std::string_view utf8, char32_t* bad = nullptr);

// True for the zero-width diacritic mark bytes of the data encoding.
bool IsDiacriticByte(std::uint8_t b);

}  // namespace tavl
