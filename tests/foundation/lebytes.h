// Little-endian numbers appended to a byte string, for the tests that build
// the program's indexed files by hand.
#pragma once

#include <cstdint>
#include <string>

inline void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
