// Conversion between the Windows Arabic code page 1256 and Unicode, through
// the C library's iconv. Characters that code page 1256 cannot hold become
// the replacement byte; malformed Unicode input is replaced the same way.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u16string Cp1256ToUtf16(std::string_view text);
std::string Utf16ToCp1256(std::u16string_view text, char replacement = '?');

std::string Cp1256ToUtf8(std::string_view text);
std::string Utf8ToCp1256(std::string_view text, char replacement = '?');

// Appends one code point as UTF-8 (one to four bytes).
void AppendUtf8(std::string& out, char32_t cp);

// Between the two Unicode forms; malformed input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
