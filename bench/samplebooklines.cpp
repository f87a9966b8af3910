/*
 * Reads every sample book line by line, strips its markup and converts the rest to glyph text.
 */
#include "samplebooklines.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/glyphtext.h"

namespace fs = std::filesystem;

std::vector<std::string> SampleBookLines() {
  std::vector<fs::path> books;
  for (const auto& entry : fs::directory_iterator(std::string(TAVELON_SOURCE_DIR) + "/library/books"))
    books.push_back(entry.path());
  // Directory iteration order is unspecified, so sorting keeps the result repeatable.
  std::sort(books.begin(), books.end());
  std::vector<std::string> lines;
  for (const fs::path& path : books) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '@' || line[0] == '#') continue;
      std::string plain;
      // The dropped characters are ASCII, so no multi-byte UTF-8 sequence is split; "a[b]^"
      // becomes "ab".
      for (const char c : line)
        if (!std::strchr("[]{}^", c)) plain += c;
      const glyph::GlyphText glyphs = glyph::Utf8ToGlyphs(plain);
      // Lines that fail conversion or held only markup are silently skipped.
      if (glyphs.ok() && !glyphs.glyphs.empty()) lines.push_back(glyphs.glyphs);
    }
  }
  return lines;
}
