/*
 * Keeps a text and its closing NUL in one heap block, which is replaced when its capacity must
 * change. Blocks are allocated through New, which answers null on failure, so callers report
 * refusal instead of throwing. Splice checks no sizes and relies on an earlier Fit.
 */
#include "edit/editor/textblock.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace edit {
namespace {

std::optional<long long>& Ceiling() {
  static std::optional<long long> ceiling;
  return ceiling;
}

}  // namespace

TextBlock::TextBlock(TextBlock&& other) noexcept
    : data_(std::move(other.data_)), capacity_(other.capacity_), bufLen_(other.bufLen_) {
  other.capacity_ = 0;
  other.bufLen_ = 1;
}

TextBlock& TextBlock::operator=(TextBlock&& other) noexcept {
  // Without this check a self-move would keep the bytes but reset their length and capacity.
  if (this != &other) {
    data_ = std::move(other.data_);
    capacity_ = other.capacity_;
    bufLen_ = other.bufLen_;
    other.capacity_ = 0;
    other.bufLen_ = 1;
  }
  return *this;
}

void TextBlock::SetAllocationCeiling(std::optional<long long> bytes) { Ceiling() = bytes; }

std::unique_ptr<char[]> TextBlock::New(long long bytes) {
  if (bytes <= 0 || bytes > INT_MAX) return nullptr;
  if (Ceiling() && bytes > *Ceiling()) return nullptr;
  return std::unique_ptr<char[]>(new (std::nothrow) char[static_cast<std::size_t>(bytes)]);
}

std::optional<TextBlock> TextBlock::Allocate(int capacity) { return FromText({}, capacity); }

std::optional<TextBlock> TextBlock::FromText(std::string_view text, int capacity) {
  // A 10-byte text needs capacity 12: its bytes, the NUL and one spare.
  if (text.size() > static_cast<std::size_t>(INT_MAX) - 2 || capacity < static_cast<long long>(text.size()) + 2) {
    return std::nullopt;
  }
  TextBlock block;
  block.data_ = New(capacity);
  if (!block.data_) return std::nullopt;
  block.capacity_ = capacity;
  if (!text.empty()) std::memcpy(block.data_.get(), text.data(), text.size());
  block.SetBufLen(static_cast<int>(text.size()) + 1);
  return block;
}

void TextBlock::SetBufLen(int bufLen) {
  bufLen_ = bufLen;
  if (data_) data_[static_cast<std::size_t>(bufLen - 1)] = '\0';
}

bool TextBlock::Fit(long long needed, int step) {
  if (needed < 1 || needed > INT_MAX) return false;
  // The text itself always stays: a block shrinks after an edit, not before.
  if (data_ && needed < bufLen_) needed = bufLen_;
  if (data_ && capacity_ >= needed && capacity_ - step < needed) return true;
  // With the default step of 16384, 20000 bytes become 32768. That block then stays until the need
  // falls to 16384 or less.
  const long long rounded = (needed + step - 1) / step * step;
  if (rounded > INT_MAX) return false;
  std::unique_ptr<char[]> grown = New(rounded);
  if (!grown) return false;
  if (data_) {
    std::memcpy(grown.get(), data_.get(), static_cast<std::size_t>(bufLen_));
  } else {
    grown[0] = '\0';
    bufLen_ = 1;
  }
  data_ = std::move(grown);
  capacity_ = static_cast<int>(rounded);
  return true;
}

void TextBlock::Splice(int at, int removed, std::string_view bytes) {
  char* base = data_.get();
  const int tail = bufLen_ - at - removed;  // the NUL included
  const int inserted = static_cast<int>(bytes.size());
  // The tail moves first, or the new bytes could overwrite it; so the new bytes must not lie in
  // this block. Replacing 3 bytes at 2 of "abcdef" with "XY" moves "f" and the NUL from 5 to 4,
  // giving "abXYf".
  std::memmove(base + at + inserted, base + at + removed, static_cast<std::size_t>(tail));
  if (inserted) std::memcpy(base + at, bytes.data(), bytes.size());
  bufLen_ += inserted - removed;
}

}  // namespace edit
