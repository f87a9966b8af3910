#pragma once
// The order of a sorted list's zero-terminated texts under a folding table,
// for the writers that sort what the lists later search.

#include <cstdint>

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
