#include "foundation/kxbitset.h"

#include <algorithm>
#include <bit>
#include <cstring>

KxBitSet::KxBitSet(uint32_t size) : bits_(size / 8 + 1, 0), size_(size) {}

bool KxBitSet::IsSet(uint32_t i) const { return i < size_ && (bits_[i / 8] >> (i & 7) & 1) != 0; }

bool KxBitSet::Set(uint32_t i, bool value) {
  if (i >= size_) return false;
  uint8_t& byte = bits_[i / 8];
  const uint8_t mask = static_cast<uint8_t>(1u << (i & 7));
  if (value && !(byte & mask)) {
    byte |= mask;
    ++count_;
  } else if (!value && (byte & mask)) {
    byte &= static_cast<uint8_t>(~mask);
    --count_;
  }
  return true;  // a count not yet taken is taken later, whatever count_ holds
}

void KxBitSet::ClearAll() {
  std::fill(bits_.begin(), bits_.end(), 0);
  count_ = 0;
  counted_ = true;
}

void KxBitSet::SetAll() {
  std::fill(bits_.begin(), bits_.end(), 0xFF);
  count_ = size_;
  counted_ = true;
}

void KxBitSet::SetRange(uint32_t from, uint32_t to) {
  to = std::min(to, size_);
  while (from < to && (from & 7) != 0) Set(from++, true);
  while (to > from && (to & 7) != 0) Set(--to, true);
  if (from < to) {
    std::fill(bits_.begin() + from / 8, bits_.begin() + to / 8, uint8_t(0xFF));
    counted_ = false;
  }
}

void KxBitSet::Load(std::span<const uint8_t> bytes, uint32_t n) {
  if (n == 0) n = size_;
  bits_.assign(n / 8 + 1, 0);
  const size_t wanted = (static_cast<size_t>(n) + 7) / 8;
  std::copy_n(bytes.begin(), std::min(wanted, bytes.size()), bits_.begin());
  if (n % 8 != 0) bits_[n / 8] &= static_cast<uint8_t>((1u << (n % 8)) - 1);
  size_ = n;
  counted_ = false;
}

void KxBitSet::Recount() {
  if (size_ % 8 != 0) bits_[size_ / 8] &= static_cast<uint8_t>((1u << (size_ % 8)) - 1);
  for (size_t k = (size_ + 7) / 8; k < bits_.size(); ++k) bits_[k] = 0;
  counted_ = false;
}

namespace {

// The set bits of a word, added in parallel within it: the fallback for a
// processor without a counting instruction (OnesOfWords picks it at run
// time), where the library's routine would cost a call a word, most of a
// search's count of a set of every unit.
inline uint32_t Ones(uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555u;
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<uint32_t>((word * 0x0101010101010101u) >> 56);
}

// The set bits of `words` 64-bit words, a word at a time without the
// counting instruction.
uint32_t OnesPortable(const uint8_t* bytes, size_t words) {
  uint32_t n = 0;
  for (size_t k = 0; k < words; ++k) {
    uint64_t word;
    std::memcpy(&word, bytes + 8 * k, 8);
    n += Ones(word);
  }
  return n;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("popcnt"))) uint32_t OnesCounted(const uint8_t* bytes, size_t words) {
  uint32_t n = 0;
  for (size_t k = 0; k < words; ++k) {
    uint64_t word;
    std::memcpy(&word, bytes + 8 * k, 8);
    n += static_cast<uint32_t>(__builtin_popcountll(word));
  }
  return n;
}

// With the processor's counting instruction where it has one: a set of
// every unit is counted once a search.
uint32_t OnesOfWords(const uint8_t* bytes, size_t words) {
  static const bool counting = __builtin_cpu_supports("popcnt");
  return counting ? OnesCounted(bytes, words) : OnesPortable(bytes, words);
}
#else
uint32_t OnesOfWords(const uint8_t* bytes, size_t words) { return OnesPortable(bytes, words); }
#endif

}  // namespace

void KxBitSet::Count() const {
  counted_ = true;
  const size_t words = bits_.size() / 8;
  count_ = OnesOfWords(bits_.data(), words);
  for (size_t k = words * 8; k < bits_.size(); ++k) count_ += Ones(bits_[k]);
}

template <class Op>
void KxBitSet::Combine(const KxBitSet& other, Op op) {
  const size_t whole = std::min<size_t>(bits_.size(), other.size_ / 8);
  size_t k = 0;
  // Eight bytes at a time (the operations work bit by bit, so on a word as
  // on its bytes), then byte by byte.
  for (; k + 8 <= whole; k += 8) {
    uint64_t mine, theirs;
    std::memcpy(&mine, bits_.data() + k, 8);
    std::memcpy(&theirs, other.bits_.data() + k, 8);
    mine = op(mine, theirs);
    std::memcpy(bits_.data() + k, &mine, 8);
  }
  for (; k < whole; ++k) bits_[k] = static_cast<uint8_t>(op(bits_[k], other.bits_[k]));
  for (k = whole; k < bits_.size(); ++k) {
    // The other's last part byte holds only its bits below its size.
    const uint8_t theirs =
        k == other.size_ / 8 ? static_cast<uint8_t>(other.bits_[k] & ((1u << (other.size_ % 8)) - 1)) : uint8_t(0);
    bits_[k] = static_cast<uint8_t>(op(bits_[k], theirs));
  }
  Recount();
}

void KxBitSet::And(const KxBitSet& other) {
  Combine(other, [](auto a, auto b) { return decltype(a)(a & b); });
}
void KxBitSet::Or(const KxBitSet& other) {
  Combine(other, [](auto a, auto b) { return decltype(a)(a | b); });
}
void KxBitSet::Xor(const KxBitSet& other) {
  Combine(other, [](auto a, auto b) { return decltype(a)(a ^ b); });
}
void KxBitSet::AndNot(const KxBitSet& other) {
  Combine(other, [](auto a, auto b) { return decltype(a)(a & ~b); });
}

namespace {

// The 64 bits from bit `first` (a multiple of 64) of a set's bytes: bit
// first + k of the set is bit k of the word; bytes past the end read clear.
uint64_t WordAt(const std::vector<uint8_t>& bytes, uint32_t first) {
  uint64_t word = 0;
  const size_t at = first / 8;
  if (std::endian::native == std::endian::little && at + 8 <= bytes.size()) {
    std::memcpy(&word, bytes.data() + at, 8);
    return word;
  }
  for (size_t k = 0; k < 8 && at + k < bytes.size(); ++k) word |= uint64_t(bytes[at + k]) << (8 * k);
  return word;
}

}  // namespace

int32_t KxBitSet::NextSet(uint32_t i) const {
  // Whole 64-bit words, the first one with the bits below i masked off, so
  // that a search stepping from hit to hit never tests bits one by one.
  while (i < size_) {
    const uint32_t first = i & ~63u;
    const uint64_t word = WordAt(bits_, first) & (~uint64_t{0} << (i - first));
    if (word != 0) {
      const uint32_t r = first + uint32_t(std::countr_zero(word));
      return r < size_ ? int32_t(r) : -1;
    }
    i = first + 64;
  }
  return -1;
}

uint32_t KxBitSet::AppendSet(uint32_t i, std::vector<int32_t>& out, size_t atLeast) const {
  const size_t target = out.size() + atLeast;
  while (i < size_ && out.size() < target) {
    const uint32_t first = i & ~63u;
    uint64_t word = WordAt(bits_, first) & (~uint64_t{0} << (i - first));
    if (word == 0) {
      // Runs of clear words (the units of books not chosen) are passed a
      // word at a time without looking at their bits.
      size_t at = first / 8 + 8;
      for (uint64_t next = 0; at + 8 <= bits_.size(); at += 8) {
        std::memcpy(&next, bits_.data() + at, 8);
        if (next != 0) break;
      }
      i = uint32_t(std::min<size_t>(at * 8, size_));
      continue;
    }
    for (; word != 0; word &= word - 1) {
      const uint32_t r = first + uint32_t(std::countr_zero(word));
      if (r >= size_) break;
      out.push_back(int32_t(r));
    }
    i = first + 64;
  }
  return std::min(i, size_);
}
