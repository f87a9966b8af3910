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

// The byte at `i`, 0 past the end of `text`.
inline unsigned char ConvByteAt(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// Reads the rest of `input` into `text`. False when the stream failed
// before its end.
bool ConvReadAll(std::istream& input, std::string& text);

}  // namespace conv
