// Bytes as hex pairs, so that a failed comparison of binary text reads.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string Hex(std::string_view s) {
  std::string out;
  char buf[4];
  for (const char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(c));
    out += buf;
  }
  return out;
}

}  // namespace testing_support
