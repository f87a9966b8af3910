#pragma once
// A set of numbered bits with a kept count of the set bits.
#include <cstdint>
#include <vector>

class KxBitSet {
 public:
  explicit KxBitSet(std::int32_t size);
  int IsSet(std::int32_t i) const;
  void Set(std::int32_t i, int flag);
  void ClearAll();
  void SetAll();
  bool IsEmpty() const { return count_ <= 0; }
  bool IsFull() const { return count_ == size_; }
  std::int32_t GetSize() const { return size_; }
  std::int32_t GetCount() const { return count_; }
  std::uint8_t* GetBits() { return bits_.data(); }
  const std::uint8_t* GetBits() const { return bits_.data(); }
  void Load(const std::uint8_t* bytes, std::int32_t n);

 private:
  std::vector<std::uint8_t> bits_;
  std::int32_t size_ = 0;
  std::int32_t count_ = 0;
};
