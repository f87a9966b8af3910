#pragma once
// A set of numbered bits with a kept count of set bits. Bit i is bit (i & 7)
// of byte (i / 8), lowest bit first, so raw masks from data files can be
// loaded as they are.

#include <cstddef>
#include <cstdint>
#include <vector>

class KxBitSet {
public:
    explicit KxBitSet(int32_t size = 0);

    bool IsSet(int32_t i) const
    {
        return i >= 0 && i < size_ && (bytes_[size_t(i) >> 3] >> (i & 7)) & 1;
    }
    void Set(int32_t i, bool on);
    void ClearAll();
    void SetAll();
    bool IsEmpty() const { return count_ <= 0; }
    bool IsFull() const { return count_ == size_; }
    int32_t GetSize() const { return size_; }
    int32_t GetCount() const { return count_; }
    const uint8_t* GetBits() const { return bytes_.data(); }
    int32_t GetByteCount() const { return int32_t(bytes_.size()); }
    // Copies n / 8 + 1 bytes (n = 0 keeps the current size) and recounts.
    void Load(const uint8_t* bytes, int32_t n = 0);

    // The first set bit at or after i, or -1 when there is none. Scans a
    // machine word at a time, so skipping unselected books stays cheap.
    int32_t NextSet(int32_t i) const;

private:
    void Recount();
    std::vector<uint8_t> bytes_;
    int32_t size_ = 0;
    int32_t count_ = 0;
};
