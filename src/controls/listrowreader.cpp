/*
 * Splits a row into items, one for each call of Next, until an End item comes. Reset cuts the row
 * at its first zero byte, and at_ is the one position that Next and NextByte both move. NextByte
 * reads escapes for plain characters and parameters alike. The row is a view, so its text must
 * outlive the reader.
 */
#include "controls/listrowreader.h"

namespace controls {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::uint32_t ListRowReader::Item::Value(int count) const {
  std::uint32_t value = 0;
  // Parameters 1 and 44 give 1 * 256 + 44 = 300.
  for (int i = 0; i < count && i < 4; ++i) value = value << 8 | params[static_cast<std::size_t>(i)];
  return value;
}

void ListRowReader::Reset(std::string_view row) {
  const std::size_t zero = row.find('\0');
  row_ = zero == std::string_view::npos ? row : row.substr(0, zero);
  at_ = 0;
}

int ListRowReader::ParamCount(char code) {
  switch (code) {
    case 'T':
    case 'G':
      return 1;
    case 'j':
      return 2;
    case 'f':
    case 'e':
      return 3;
    case 'k':
      return 4;
    // An unknown letter has no parameters and still reaches the caller as a Code item.
    default:
      return 0;
  }
}

bool ListRowReader::NextByte(std::uint8_t& byte) {
  if (at_ >= row_.size()) return false;
  const char c = row_[at_++];
  if (c == '\\' && at_ + 3 <= row_.size() && IsDigit(row_[at_]) && IsDigit(row_[at_ + 1]) && IsDigit(row_[at_ + 2])) {
    const int value = (row_[at_] - '0') * 100 + (row_[at_ + 1] - '0') * 10 + (row_[at_ + 2] - '0');
    // Three digits can exceed a byte, and the low eight bits are kept: 300 becomes 44.
    byte = static_cast<std::uint8_t>(value & 0xFF);
    at_ += 3;
    return true;
  }
  byte = static_cast<std::uint8_t>(c);
  return true;
}

ListRowReader::Item ListRowReader::Next() {
  Item item;
  if (at_ >= row_.size()) return item;
  const bool code = row_[at_] == '\\';
  std::uint8_t byte = 0;
  const std::size_t before = at_;
  NextByte(byte);
  // An escaped byte, or a plain one.
  if (!code || at_ - before == 4) {
    item.kind = Kind::Char;
    item.ch = byte;
    return item;
  }
  if (at_ >= row_.size()) return item;  // a backslash that ends the row
  const char letter = row_[at_++];
  if (letter == '\\') {
    item.kind = Kind::Char;
    item.ch = '\\';
    return item;
  }
  if (letter == 'C') {
    item.kind = Kind::CellEnd;
    return item;
  }
  item.code = letter;
  const int count = ParamCount(letter);
  for (int i = 0; i < count; ++i)
    if (!NextByte(item.params[static_cast<std::size_t>(i)])) {
      // Moving to the end makes later calls return End too.
      at_ = row_.size();
      return Item{};
    }
  item.kind = Kind::Code;
  return item;
}

}  // namespace controls
