/*
 * Reduces a word to its indexed form: characters ignored in folding are dropped and the rest is
 * cut to kWordBytes.
 */
#include "data/wordindex.h"

#include <algorithm>

#include "foundation/glyphcollation.h"

namespace data::wordindex {

// The result views either word or buffer, so both must outlive it.
std::string_view IndexWord(std::string_view word, std::string& buffer) {
  if (std::none_of(word.begin(), word.end(), [](char c) { return glyph::IsFoldIgnorable(uint8_t(c)); }))
    return word.substr(0, std::min(word.size(), size_t(kWordBytes)));
  buffer.clear();
  for (const char c : word)
    if (!glyph::IsFoldIgnorable(uint8_t(c)) && buffer.size() < size_t(kWordBytes)) buffer.push_back(c);
  return buffer;
}

std::string IndexWord(std::string_view word) {
  std::string buffer;
  return std::string(IndexWord(word, buffer));
}

}  // namespace data::wordindex
