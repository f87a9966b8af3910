/*
 * Measures a control sequence in stored text and reads its parameters. ControlParameter relies on
 * the length ControlSequenceLength returns, which covers byte escapes and stops at the end of the
 * text, so both agree on the sequence's bounds.
 */
#include "convert/controlsequence.h"

namespace conv {

namespace {

constexpr std::string_view kLetters = "LRrCFMIDEsSKAJtmpijkEfehgPGQqTHOBbclaYyXNnWwxZz0123456789";
// Parallel to kLetters: each digit counts the letter and its parameters, without the backslash, so
// "i" with 2 gives three bytes.
constexpr std::string_view kLengthDigits = "111115321122212442351444422212226999912932815113333333333";
static_assert(kLetters.size() == 57 && kLengthDigits.size() == 57);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ControlLetterIndex(unsigned char letter) {
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    if (static_cast<unsigned char>(kLetters[i]) == letter) return static_cast<int>(i);
  }
  return -1;
}

std::size_t ControlSequenceLength(std::string_view text, std::size_t pos) {
  if (pos + 1 >= text.size() || text[pos] != '\\') return 0;
  const int index = ControlLetterIndex(static_cast<unsigned char>(text[pos + 1]));
  if (index < 0) return 0;
  std::size_t length = static_cast<std::size_t>(kLengthDigits[static_cast<std::size_t>(index)] - '0') + 1;
  // An escape fills one parameter slot with four bytes, so each adds three: "\i\002" grows from 3
  // to 6.
  for (std::size_t i = 2; i < length && pos + i < text.size();) {
    if (text[pos + i] == '\\') {
      length += 3;
      i += 4;
    } else {
      ++i;
    }
  }
  const std::size_t rest = text.size() - pos;
  return length < rest ? length : rest;
}

std::optional<unsigned char> ControlParameter(std::string_view text, std::size_t pos, std::size_t offset) {
  const std::size_t length = ControlSequenceLength(text, pos);
  std::size_t i = 2;
  // Steps over whole parameters, since an earlier escape shifts later ones; the length test
  // precedes the read, keeping it inside the text.
  for (std::size_t k = 2; k < offset; ++k) i += (i < length && text[pos + i] == '\\') ? 4 : 1;
  if (i >= length) return std::nullopt;
  if (text[pos + i] != '\\') return static_cast<unsigned char>(text[pos + i]);
  if (i + 3 >= length) return std::nullopt;
  const std::string_view digits = text.substr(pos + i + 1, 3);
  if (!IsDigit(digits[0]) || !IsDigit(digits[1]) || !IsDigit(digits[2])) return std::nullopt;
  const int value = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
  // Three digits reach 999, but a parameter is one byte.
  if (value > 255) return std::nullopt;
  return static_cast<unsigned char>(value);
}

}  // namespace conv
