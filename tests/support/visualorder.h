// The order in which a line's characters stand on the screen, from the
// left: as fribidi lays the line out, and as the program's glyphs draw it,
// so that a test can hold what the program draws against a tool it did not
// write.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "support/commandoutput.h"

namespace testing_support {

inline std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

inline std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  for (const char32_t cp : s) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// The letters two glyph rows share read as one: Persian yeh and kaf as the
// Arabic ones, whose joined forms look the same.
inline std::u32string FoldedLetters(std::u32string text) {
  for (char32_t& c : text) {
    if (c == 0x06CC) c = 0x064A;
    if (c == 0x06A9) c = 0x0643;
  }
  return text;
}

// A paragraph of `utf8` laid out by fribidi (its visual-to-logical map, so
// that shaping and mirroring do not enter), its characters from the left,
// the isolate marks left out; nothing when fribidi is missing.
inline std::optional<std::u32string> FribidiOrder(const std::string& utf8, bool rightToLeft) {
  if (!OnPath("fribidi")) return std::nullopt;
  const auto file = std::filesystem::temp_directory_path() / ("tavelon-order-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << utf8 << '\n';
  std::istringstream map(CommandOutput(std::string("fribidi --novisual --vtol ") + (rightToLeft ? "--rtl" : "--ltr") +
                                       " < '" + file.string() + "'"));
  std::filesystem::remove(file);
  const std::u32string logical = DecodeUtf8(utf8);
  std::u32string visual;
  for (std::size_t at; map >> at;)
    if (at < logical.size() && logical[at] != 0x2068 && logical[at] != 0x2069) visual += logical[at];
  return FoldedLetters(visual);
}

// How a run of glyphs is drawn: ASCII in the English face, or glyphs of the
// screen or the storage layout in a Persian or Arabic face, right to left.
enum class DrawnAs { Latin, Screen, Storage };

// The characters glyphs drawn from the left stand for: a right-to-left
// glyph's bracket is the mirrored one of the character it stands for, a
// ligature's second character stands left of its first.
inline std::u32string DrawnCharacters(std::string_view glyphs, DrawnAs as) {
  std::u32string out;
  for (const char ch : glyphs) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (as == DrawnAs::Latin) {
      out += static_cast<char32_t>(b);
      continue;
    }
    const glyph::GlyphRow* row = as == DrawnAs::Screen ? glyph::ScreenRow(b) : glyph::StorageRow(b);
    if (!row || row->cp == 0) {
      out += U'\uFFFD';
      continue;
    }
    if (row->cp2 != 0 && row->kind == glyph::GlyphKind::Letter) out += row->cp2;
    out += glyph::MirroredInRightToLeft(row->cp);
  }
  return FoldedLetters(out);
}

}  // namespace testing_support
