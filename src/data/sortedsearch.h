#pragma once
// The order of a sorted list's texts under a collation table, shared by the
// lists that search them and the writers that sort them. Texts are words of
// the data encoding and compare as their folded letter sequences: each byte's
// fold letters (glyph::FoldLetters: a ligature spelt out as its letters,
// marks, kashida and zero-width non-joiner left out) mapped through the
// table. Without a table texts compare as their raw bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/glyphcollation.h"

namespace data {

// The ranks of a text's folded letter sequence, one at a time.
class FoldedLetters {
 public:
  FoldedLetters(const uint8_t* table, std::string_view text) : table_(table), text_(text) {}
  // The next letter's rank; -1 at the end.
  int Next() {
    if (!table_) return at_ < text_.size() ? uint8_t(text_[at_++]) : -1;
    while (pending_.empty()) {
      if (at_ >= text_.size()) return -1;
      pending_ = glyph::FoldLetters(uint8_t(text_[at_++]));
    }
    const uint8_t letter = uint8_t(pending_[0]);
    pending_.remove_prefix(1);
    return table_[letter];
  }

 private:
  const uint8_t* table_;
  std::string_view text_;
  std::string_view pending_;
  size_t at_ = 0;
};

// The ranks of a text's folded letter sequence as one string.
inline std::string FoldedKey(const uint8_t* table, std::string_view text) {
  std::string key;
  key.reserve(text.size() + 2);
  FoldedLetters letters(table, text);
  for (int r = letters.Next(); r >= 0; r = letters.Next()) key.push_back(char(r));
  return key;
}

// Order of two texts: numbers first, by value (glyph::CompareNumbers), then
// the folded letter sequences rank by rank, a sequence that is the start of
// the other first. Without a table, the raw bytes only.
inline int CompareMapped(const uint8_t* table, std::string_view a, std::string_view b) {
  if (table)
    if (const std::optional<int> numbers = glyph::CompareNumbers(a, b)) return *numbers;
  FoldedLetters x(table, a), y(table, b);
  for (;;) {
    const int p = x.Next(), q = y.Next();
    if (p != q) return p < 0 ? -1 : q < 0 ? 1 : p - q;
    if (p < 0) return 0;
  }
}

// Whether a begins with the letters of at most the first n bytes of b (the
// text searched for): the letters compared rank by rank, a sequence that
// ends first comparing equal, so 0 means that a begins with them. Words
// that begin alike lie together in CompareMapped's order unless the
// beginning is all digits: numbers are ordered by value.
inline int CompareMappedPrefix(const uint8_t* table, std::string_view a, std::string_view b, size_t n) {
  FoldedLetters x(table, a), y(table, b.substr(0, std::min(n, b.size())));
  for (;;) {
    const int p = x.Next(), q = y.Next();
    if (p < 0 || q < 0) return 0;
    if (p != q) return p - q;
  }
}

}  // namespace data
