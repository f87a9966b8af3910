#include "data/kxbitset.h"

#include <bit>
#include <cassert>
#include <cstring>

KxBitSet::KxBitSet(int32_t size) : bytes_(size_t(size < 0 ? 0 : size) / 8 + 1, 0), size_(size < 0 ? 0 : size) {}

void KxBitSet::Set(int32_t i, bool on)
{
    assert(i >= 0 && i < size_);
    if (i < 0 || i >= size_) return;
    uint8_t& b = bytes_[size_t(i) >> 3];
    const uint8_t m = uint8_t(1u << (i & 7));
    if (bool(b & m) == on) return;
    b ^= m;
    count_ += on ? 1 : -1;
}

void KxBitSet::ClearAll()
{
    std::fill(bytes_.begin(), bytes_.end(), 0);
    count_ = 0;
}

void KxBitSet::SetAll()
{
    std::fill(bytes_.begin(), bytes_.end(), 0xFF);
    count_ = size_;
}

void KxBitSet::Load(const uint8_t* bytes, int32_t n)
{
    if (n <= 0) n = size_;
    bytes_.assign(bytes, bytes + size_t(n) / 8 + 1);
    size_ = n;
    Recount();
}

void KxBitSet::Recount()
{
    count_ = 0;
    for (int32_t i = 0; i < size_; ++i) count_ += IsSet(i) ? 1 : 0;
}

int32_t KxBitSet::NextSet(int32_t i) const
{
    if (i < 0) i = 0;
    while (i < size_) {
        if ((i & 63) == 0 && size_t(i) / 8 + 8 <= bytes_.size()) {
            uint64_t w;
            std::memcpy(&w, bytes_.data() + i / 8, 8);
            if (w == 0) { i += 64; continue; }
            const int32_t r = i + std::countr_zero(w);
            return r < size_ ? r : -1;
        }
        if (IsSet(i)) return i;
        ++i;
    }
    return -1;
}
