/*
 * Keeps numbered bits in bytes with a running count of the set ones, which Set adjusts and Load
 * recounts. Bits of the last bytes past size_ may be on after SetAll, so lookups check the size.
 */
#include "data/kxbitset.h"

#include <algorithm>
#include <bit>

KxBitSet::KxBitSet(uint32_t size) : bits_(size / 8 + 1, 0), size_(size) {}

bool KxBitSet::IsSet(uint32_t i) const { return i < size_ && (bits_[i / 8] >> (i & 7) & 1) != 0; }

bool KxBitSet::Set(uint32_t i, bool value) {
  if (i >= size_) return false;
  uint8_t& byte = bits_[i / 8];
  const uint8_t mask = static_cast<uint8_t>(1u << (i & 7));
  // The count moves only when the bit changes, so setting a bit twice counts it once.
  if (value && !(byte & mask)) {
    byte |= mask;
    ++count_;
  } else if (!value && (byte & mask)) {
    byte &= static_cast<uint8_t>(~mask);
    --count_;
  }
  return true;
}

void KxBitSet::ClearAll() {
  std::fill(bits_.begin(), bits_.end(), 0);
  count_ = 0;
}

void KxBitSet::SetAll() {
  std::fill(bits_.begin(), bits_.end(), 0xFF);
  count_ = size_;
}

void KxBitSet::Load(std::span<const uint8_t> bytes, uint32_t n) {
  if (n == 0) n = size_;
  bits_.assign(n / 8 + 1, 0);
  const size_t wanted = (static_cast<size_t>(n) + 7) / 8;
  std::copy_n(bytes.begin(), std::min(wanted, bytes.size()), bits_.begin());
  // Clears the bits past the size so that Recount leaves them out: n = 10 keeps the low 2 bits of
  // byte 1.
  if (n % 8 != 0) bits_[n / 8] &= static_cast<uint8_t>((1u << (n % 8)) - 1);
  size_ = n;
  Recount();
}

void KxBitSet::Recount() {
  count_ = 0;
  for (uint8_t byte : bits_) count_ += static_cast<uint32_t>(std::popcount(byte));
}

int32_t KxBitSet::NextSet(uint32_t i) const {
  while (i < size_) {
    if ((i & 63) == 0 && i / 8 + 8 <= bits_.size()) {
      uint64_t word = 0;
      // Byte i / 8 ends up lowest, so the number of trailing zeros is the distance from i to the
      // next set bit.
      for (int k = 7; k >= 0; --k) word = word << 8 | bits_[i / 8 + uint32_t(k)];
      if (word == 0) {
        i += 64;
        continue;
      }
      const uint32_t r = i + uint32_t(std::countr_zero(word));
      return r < size_ ? int32_t(r) : -1;
    }
    if (IsSet(i)) return int32_t(i);
    ++i;
  }
  return -1;
}
