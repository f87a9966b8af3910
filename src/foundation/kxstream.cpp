/*
 * Reads bytes in order, with bounded peeking and a last-in, first-out stack of positions to return
 * to.
 */
#include "foundation/kxstream.h"

void KxStream::SetBuffer(const char* buffer, size_t length) {
  buffer_ = buffer;
  length_ = buffer ? length : 0;
  pos_ = 0;
  atEnd_ = false;
  top_ = -1;
}

char KxStream::ReadByte() {
  if (pos_ >= length_) {
    // The flag tells the end from a zero byte in the data. It is set by a read attempted at the
    // end, not by reading the last byte, and Seek leaves it set.
    atEnd_ = true;
    return 0;
  }
  return buffer_[pos_++];
}

char KxStream::PeekAt(ptrdiff_t offset) const {
  const ptrdiff_t at = static_cast<ptrdiff_t>(pos_) + offset;
  return at >= 0 && at < static_cast<ptrdiff_t>(length_) ? buffer_[at] : 0;
}

bool KxStream::Seek(size_t pos) {
  if (pos > length_) return false;
  pos_ = pos;
  return true;
}

void KxStream::Mark() {
  if (top_ + 1 < kMaxMarks) marks_[static_cast<size_t>(++top_)] = pos_;
}

void KxStream::Restore() {
  if (top_ >= 0) pos_ = marks_[static_cast<size_t>(top_--)];
}
