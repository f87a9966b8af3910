#pragma once
// A growable array of small fixed-size elements (hit lists, filtered word
// lists, wildcard matches, hit caches).

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class KxBigArray {
public:
    void Create(uint16_t windowBytes, const char* /*name*/)
    {
        capacity_ = windowBytes / sizeof(T);
        items_.clear();
        items_.reserve(capacity_);
    }
    void Add(const T& v) { items_.push_back(v); }
    const T* ElementAt(int32_t i) const
    {
        assert(i >= 0 && size_t(i) < items_.size());
        return &items_[size_t(i)];
    }
    int32_t GetLength() const { return int32_t(items_.size()); }
    void Reset() { items_.clear(); }

private:
    size_t capacity_ = 0;
    std::vector<T> items_;
};
