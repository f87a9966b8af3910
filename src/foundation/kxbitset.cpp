#include "foundation/kxbitset.h"

#include <bit>
#include <cassert>

KxBitSet::KxBitSet(std::int32_t size) : bits_(std::size_t(size < 0 ? 0 : size) / 8 + 1, 0), size_(size < 0 ? 0 : size) {}

int KxBitSet::IsSet(std::int32_t i) const {
  if (i < 0 || i >= size_) return 0;
  return (bits_[std::size_t(i) / 8] >> (i & 7)) & 1;
}

void KxBitSet::Set(std::int32_t i, int flag) {
  assert(i >= 0 && i < size_);
  if (i < 0 || i >= size_) return;
  std::uint8_t& b = bits_[std::size_t(i) / 8];
  const std::uint8_t mask = static_cast<std::uint8_t>(1u << (i & 7));
  const bool was = (b & mask) != 0;
  if (flag && !was) {
    b |= mask;
    ++count_;
  } else if (!flag && was) {
    b &= static_cast<std::uint8_t>(~mask);
    --count_;
  }
}

void KxBitSet::ClearAll() {
  for (auto& b : bits_) b = 0;
  count_ = 0;
}

void KxBitSet::SetAll() {
  for (auto& b : bits_) b = 0xFF;
  count_ = size_;
}

void KxBitSet::Load(const std::uint8_t* bytes, std::int32_t n) {
  if (n <= 0) n = size_;
  bits_.assign(bytes, bytes + std::size_t(n) / 8 + 1);
  size_ = n;
  count_ = 0;
  for (std::int32_t i = 0; i < n; ++i) count_ += IsSet(i);
}
