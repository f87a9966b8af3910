// Code page 1256 (Windows Arabic), the encoding of the clipboard, imports and
// exports on the far side of converters 1 and 38.
#pragma once

#include <cstdint>
#include <optional>

namespace glyph {

char32_t Cp1256ToUnicode(std::uint8_t byte);  // 0 for the unassigned bytes
std::optional<std::uint8_t> UnicodeToCp1256(char32_t cp);

}  // namespace glyph
