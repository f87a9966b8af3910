// A set of numbered bits with a kept count of the set ones: book and volume
// sets, the search range, mark sets, wildcard selections, key-pad states.
// Bit i is bit (i & 7) of byte i / 8, lowest bit first. The buffer holds
// size / 8 + 1 bytes, the layout raw-mask readers and stored sets expect.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class KxBitSet {
 public:
  explicit KxBitSet(uint32_t size = 0);

  bool IsSet(uint32_t i) const;
  // Sets or clears bit i; the count changes only when the bit does. Bits
  // at or beyond the size are refused (false).
  bool Set(uint32_t i, bool value);
  void ClearAll();
  // Every byte 255 and the count equal to the size.
  void SetAll();
  // Sets bits from up to (not including) to; bits beyond the size are left
  // out. Whole bytes at a time: a book's paragraphs join a range at once.
  void SetRange(uint32_t from, uint32_t to);
  bool IsEmpty() const { return GetCount() == 0; }
  bool IsFull() const { return GetCount() == size_; }
  uint32_t GetSize() const { return size_; }
  // Counted when asked after the bits changed wholesale.
  uint32_t GetCount() const {
    if (!counted_) Count();
    return count_;
  }

  const uint8_t* GetBits() const { return bits_.data(); }
  uint8_t* GetBits() { return bits_.data(); }
  uint32_t GetByteCount() const { return static_cast<uint32_t>(bits_.size()); }

  // Takes `n` bits (0: the current size) from `bytes`: the size becomes n
  // and the count is recounted. Only the bytes given are read; bits they
  // do not reach, and the bits above n in the last byte, are clear.
  void Load(std::span<const uint8_t> bytes, uint32_t n = 0);

  // The first set bit at or after i, or -1 when there is none. Scans a
  // machine word at a time, so a search skips unselected books cheaply.
  int32_t NextSet(uint32_t i) const;
  // Appends the set bits from i on to `out`, a 64-bit word at a time, until
  // at least `atLeast` more are there or the set ends (whole words only, so
  // up to 63 beyond). The bit after the last word read, which the next call
  // starts from; the size at the end.
  uint32_t AppendSet(uint32_t i, std::vector<int32_t>& out, size_t atLeast) const;

  // With another set, bit by bit over the bits both hold (bits beyond the
  // other's size count as clear): this and other, or, exclusive or, and
  // not. Whole bytes at a time: sets of units are combined at once.
  void And(const KxBitSet& other);
  void Or(const KxBitSet& other);
  void Xor(const KxBitSet& other);
  void AndNot(const KxBitSet& other);
  // After bits were written through GetBits(): bits beyond the size
  // cleared, the count taken anew when next asked.
  void Recount();

 private:
  template <class Op>
  void Combine(const KxBitSet& other, Op op);
  void Count() const;

  std::vector<uint8_t> bits_;
  uint32_t size_ = 0;
  mutable uint32_t count_ = 0;
  mutable bool counted_ = true;
};
