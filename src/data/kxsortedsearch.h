#pragma once
// The searches of a sorted list (binary search under a folding table), shared
// by the word lists and the dictionary's headword list.

#include <cstdint>
#include <cstring>

// Byte-wise order of two texts mapped through the table (none: as stored).
inline int KxCompareMapped(const uint8_t* table, const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const int x = table ? table[uint8_t(*a)] : uint8_t(*a);
        const int y = table ? table[uint8_t(*b)] : uint8_t(*b);
        if (*a == 0 || *b == 0) return (*a ? x : 0) - (*b ? y : 0);
        if (x != y) return x - y;
    }
}

// Prefix order over at most n characters, one leading blank skipped on each
// side; a text that ends first compares equal.
inline int KxCompareMappedN(const uint8_t* table, const char* a, const char* b, int32_t n)
{
    if (*a == ' ') ++a;
    if (*b == ' ') ++b;
    for (int32_t k = 0; k < n && *a && *b; ++k, ++a, ++b) {
        const int x = table ? table[uint8_t(*a)] : uint8_t(*a);
        const int y = table ? table[uint8_t(*b)] : uint8_t(*b);
        if (x != y) return x - y;
    }
    return 0;
}

// The first item that begins with text: position set, true when found. With
// fold match, equality under the table is enough; otherwise the raw bytes of
// the item's head must equal the text.
template <class List>
bool KxSortedFind(List& list, bool foldMatch, const char* text, int32_t& position)
{
    const int32_t count = list.GetCount();
    const int32_t len = int32_t(std::strlen(text));
    if (len == 0) {
        position = 0;
        return true;
    }
    int32_t lo = 0, hi = count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (list.Compare(list.GetKey(mid), text) < 0) lo = mid + 1;
        else hi = mid;
    }
    if (lo >= count) {
        position = count - 1;
        return false;
    }
    position = lo;
    if (list.CompareN(list.GetKey(lo), text, len) != 0) return false;
    if (foldMatch) return true;
    for (int32_t i = lo; i < count; ++i) {
        const char* key = list.GetKey(i);
        if (list.CompareN(key, text, len) != 0) return false;
        if (std::strncmp(key, text, size_t(len)) == 0) {
            position = i;
            return true;
        }
    }
    return false;
}

// Whether an item equals text under the table (and, without fold match, in
// its raw bytes too).
template <class List>
bool KxSortedContains(List& list, bool foldMatch, const char* text)
{
    int32_t lo = 0, hi = list.GetCount() - 1, found = -1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int c = list.Compare(list.GetKey(mid), text);
        if (c == 0) {
            found = mid;
            break;
        }
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    if (found < 0) return false;
    if (foldMatch) return true;
    while (found > 0 && list.Compare(list.GetKey(found - 1), text) == 0) --found;
    for (; found < list.GetCount() && list.Compare(list.GetKey(found), text) == 0; ++found)
        if (std::strcmp(list.GetKey(found), text) == 0) return true;
    return false;
}
