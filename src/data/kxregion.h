#pragma once
// A run of word positions inside a unit, and an occurrence {unit, region}.
// (-1, -1) is the empty region: it carries no position information and so
// matches anything in the comparisons below.

#include <cassert>
#include <cstddef>
#include <cstdint>

class KxRegion {
public:
    int32_t first = 0;
    int32_t last = 0;

    constexpr KxRegion() = default;
    constexpr KxRegion(int32_t f, int32_t l) : first(f), last(l) { assert(l >= f); }

    static constexpr KxRegion Empty() { return KxRegion(-1, -1); }
    constexpr bool IsEmpty() const { return first == -1 && last == -1; }
    constexpr bool IsValid() const { return last >= first; }

    constexpr void Set(int32_t f, int32_t l)
    {
        if (IsValid()) { first = f; last = l; }
    }
    constexpr void Join(const KxRegion& o)
    {
        if (IsEmpty() || o.IsEmpty()) return;
        if (o.first < first) first = o.first;
        if (o.last > last) last = o.last;
    }
    static constexpr bool Precedes(const KxRegion& a, const KxRegion& b)
    {
        return a.IsEmpty() || b.IsEmpty() || a.last < b.first;
    }
    static constexpr bool Equal(const KxRegion& a, const KxRegion& b)
    {
        return a.IsEmpty() || b.IsEmpty() || (a.first == b.first && a.last == b.last);
    }
    constexpr bool operator!=(const KxRegion& o) const { return !Equal(*this, o); }

    // Whether the following region f lies at distance d in direction r:
    // r = 0 exactly d words between, r > 0 at least d, r < 0 at most d.
    constexpr bool IsAdjacent(const KxRegion& f, int16_t d, int16_t r) const
    {
        if (IsEmpty() || f.IsEmpty()) return true;
        const int32_t s = last;
        if (r > 0) return f.first >= s + d + 1;
        if (r == 0) return f.first == s + d + 1;
        return s + 1 <= f.first && f.first <= s + d + 1;
    }
};

class KxOccurrence {
public:
    int32_t unit = 0;
    KxRegion region;

    constexpr KxOccurrence() = default;
    constexpr KxOccurrence(int32_t u, KxRegion r) : unit(u), region(r) {}
    constexpr bool operator!=(const KxOccurrence& o) const
    {
        return unit != o.unit || !KxRegion::Equal(region, o.region);
    }
};
