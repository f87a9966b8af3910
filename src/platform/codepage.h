// Conversion between the Windows Arabic code page 1256 and Unicode, the
// encoding of the clipboard, imports and exports on the far side of
// converters 1 and 38. One table maps the code page for the whole program:
// every byte has its character, and converters ask per byte, so a table
// lookup rather than a conversion library's call. Characters that code page
// 1256 cannot hold become the replacement byte; malformed Unicode input is
// replaced the same way, one replacement for each sequence the input's
// decoder gives up on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Every byte of the code page stands for one character.
char32_t Cp1256ToUnicode(std::uint8_t byte);
// The Western code page 1252 of the Latin faces: its characters at 0x80 to
// 0x9F, Latin-1 everywhere else (the five bytes it leaves free stay C1
// controls).
char32_t Cp1252ToUnicode(std::uint8_t byte);
// The byte of a character, or none where the code page lacks it; a
// character the page holds twice gives its lower byte.
std::optional<std::uint8_t> UnicodeToCp1256(char32_t cp);

std::u16string Cp1256ToUtf16(std::string_view text);
std::string Utf16ToCp1256(std::u16string_view text, char replacement = '?');

std::string Cp1256ToUtf8(std::string_view text);
std::string Utf8ToCp1256(std::string_view text, char replacement = '?');

// The code point of the well-formed UTF-8 sequence at the start of `rest`
// and its length, or length 0 where the sequence is malformed, cut off,
// overlong, a surrogate or beyond Unicode.
char32_t DecodeUtf8(std::string_view rest, std::size_t& length);

// The code points of UTF-8 text; each byte that is no part of a
// well-formed sequence becomes `badByte(byte)`, U+FFFD without one.
std::u32string Utf8ToUtf32(std::string_view text, char32_t (*badByte)(std::uint8_t) = nullptr);

// Appends one code point as UTF-8 (one to four bytes).
void AppendUtf8(std::string& out, char32_t cp);

// Between the two Unicode forms; malformed input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
