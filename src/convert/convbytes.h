#pragma once
// Small byte helpers shared by the converters.

#include <algorithm>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace conv {

// Appends a table entry; an entry 0 stands for no byte.
inline void ConvPut(std::string& out, unsigned char entry) {
  if (entry != 0) out.push_back(static_cast<char>(entry));
}

// Appends a table entry and gives the count of input bytes the rule took:
// the last step of most converter rules.
inline int ConvPutEntry(std::string& out, unsigned char entry, int consumed = 1) {
  ConvPut(out, entry);
  return consumed;
}

// `s` in reverse byte order: storage text keeps numbers and Latin runs
// reversed.
inline std::string Reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

// A digit run is written as it stood in the text; the glyphs in it (the
// Arabic decimal and thousands signs of a number) still go through the
// routine's table of strings. Maps the bytes from 0x80 of `out` from `from`
// on.
template <typename Table>
void ConvMapGlyphsFrom(std::string& out, std::size_t from, const Table& table) {
  if (from >= out.size()) return;
  std::string mapped;
  for (std::size_t i = from; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b < 0x80)
      mapped += out[i];
    else
      mapped += table[b];
  }
  out.replace(from, std::string::npos, mapped);
}

// The byte at `i`, 0 past the end of `text`.
inline unsigned char ConvByteAt(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// Reads the rest of `input` into `text`. False when the stream failed
// before its end.
bool ConvReadAll(std::istream& input, std::string& text);

}  // namespace conv
