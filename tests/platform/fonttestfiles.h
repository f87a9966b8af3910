#pragma once
// Small font files made by the tests themselves.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fonfile.h"

namespace fonttest {

// A strike whose glyph for code c is a solid block (c % 7) + 2 pixels wide
// from row `ascent - 4` down to the baseline; code 32 is blank.
inline platform::FonStrike BlockStrike(const std::string& face, int height, int ascent) {
  platform::FonStrike s;
  s.faceName = face;
  s.pixelHeight = height;
  s.ascent = ascent;
  s.firstChar = 0;
  for (int c = 0; c < 256; ++c) {
    platform::FonGlyph g;
    g.width = c % 7 + 2;
    g.pixels.assign(static_cast<std::size_t>(g.width * height), 0);
    if (c != 32)
      for (int y = ascent - 4; y < ascent; ++y)
        for (int x = 0; x < g.width - 1; ++x) g.pixels[static_cast<std::size_t>(y * g.width + x)] = 1;
    s.glyphs.push_back(g);
  }
  return s;
}

inline std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tavelon-test-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fonttest
