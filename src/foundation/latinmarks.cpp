/*
 * Packs a text's Latin letter flags into bits for storage and unpacks them again, refusing a value
 * that does not fit the text.
 */
#include "foundation/latinmarks.h"

#include <algorithm>

namespace foundation {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string EncodeLatinMarks(const std::vector<bool>& letters) {
  if (std::find(letters.begin(), letters.end(), true) == letters.end()) return {};
  // Rounded up to whole bytes: ten flags take two, and flag 9 becomes bit 1 of the second.
  std::string value((letters.size() + 7) / 8, '\0');
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (letters[i]) value[i / 8] = static_cast<char>(static_cast<unsigned char>(value[i / 8]) | (1u << (i % 8)));
  return value;
}

std::optional<std::vector<bool>> DecodeLatinMarks(std::string_view value, std::string_view text) {
  if (value.size() != (text.size() + 7) / 8) return std::nullopt;
  std::vector<bool> letters(text.size(), false);
  // The loop also covers the spare bits of the last byte, so a mark past the text is noticed.
  for (std::size_t i = 0; i < value.size() * 8; ++i) {
    if (!((static_cast<unsigned char>(value[i / 8]) >> (i % 8)) & 1u)) continue;
    if (i >= text.size() || !IsAsciiLetter(text[i])) return std::nullopt;
    letters[i] = true;
  }
  return letters;
}

}  // namespace foundation
