/*
 * Keeps a key's edits as one replaced span of the text, [from_, to_), with its new bytes, and
 * leaves the text itself alone. Positions are those of the edited text. Cover widens the span by
 * copying unchanged bytes into it until it reaches a position, and each edit then works on those
 * bytes.
 */
#include "edit/editor/keyedit.h"

namespace edit {

std::uint8_t KeyEdit::At(int pos) const {
  if (pos < 0) return 0;
  if (pos < from_) return static_cast<std::uint8_t>(text_[static_cast<std::size_t>(pos)]);
  const int changed = static_cast<int>(bytes_.size());
  if (pos < from_ + changed) return static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(pos - from_)]);
  // Past the span a position shifts back: with from_ 2, to_ 3 and two new bytes, position 4 reads
  // byte 4 - 2 - 2 + 3 = 3 of the text.
  const std::size_t old = static_cast<std::size_t>(pos - from_ - changed + to_);
  return old < text_.size() ? static_cast<std::uint8_t>(text_[old]) : 0;
}

void KeyEdit::Cover(int pos) {
  if (pos < from_) {
    bytes_.insert(0, text_.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(from_ - pos)));
    from_ = pos;
  }
  const int end = from_ + static_cast<int>(bytes_.size());
  if (pos > end) {
    bytes_.append(text_.substr(static_cast<std::size_t>(to_), static_cast<std::size_t>(pos - end)));
    to_ += pos - end;
  }
}

void KeyEdit::Set(int pos, std::uint8_t b) {
  if (pos < 0 || pos >= Length()) return;
  Cover(pos);
  // Covering pos may end the span just before its byte; reaching pos + 1 makes sure bytes_ holds
  // it.
  Cover(pos + 1);
  bytes_[static_cast<std::size_t>(pos - from_)] = static_cast<char>(b);
}

void KeyEdit::Insert(int pos, std::string_view bytes) {
  if (pos < 0 || pos > Length()) return;
  change_ = {pos, 0, static_cast<int>(bytes.size())};
  Cover(pos);
  bytes_.insert(static_cast<std::size_t>(pos - from_), bytes);
}

void KeyEdit::Erase(int pos, int count) {
  if (pos < 0 || count <= 0 || pos + count > Length()) return;
  change_ = {pos, count, 0};
  Cover(pos);
  Cover(pos + count);
  bytes_.erase(static_cast<std::size_t>(pos - from_), static_cast<std::size_t>(count));
}

void KeyEdit::Put(int pos, std::uint8_t b) {
  if (pos < 0 || pos >= Length()) return;
  change_ = {pos, 1, 1};
  Set(pos, b);
}

bool KeyEdit::Unchanged() const {
  return text_.substr(static_cast<std::size_t>(from_), static_cast<std::size_t>(to_ - from_)) == bytes_;
}

}  // namespace edit
