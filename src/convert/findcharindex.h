#pragma once
// Lookups in the byte lists of the converter tables. Lists are
// NUL-terminated byte strings; a string_view holds one without its
// terminator.
//
// Every character converter asks several lists about every byte, so the
// search is inline and looks at eight bytes of a list at a time.

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "convert/convlist.h"
#include "foundation/kxfarsi.h"

namespace conv {

namespace detail {

// Index of the first `byte` in `list`, -1 when absent (the byte 0 too).
inline int FindByte(std::string_view list, unsigned char byte) {
  const char* p = list.data();
  const std::size_t n = list.size();
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const std::uint64_t pattern = kOnes * byte;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      const std::uint64_t x = word ^ pattern;
      // The lowest high bit set marks the first byte of `x` that is zero.
      const std::uint64_t zero = (x - kOnes) & ~x & kHighs;
      if (zero != 0) return static_cast<int>(i + (static_cast<std::size_t>(std::countr_zero(zero)) >> 3));
    }
  }
  for (; i < n; ++i) {
    if (static_cast<unsigned char>(p[i]) == byte) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace detail

// Index of the first occurrence of `byte` in `list`, -1 when absent. The
// byte 0 is found at the list's terminator: its index is the list's length,
// so the byte 0 is a member of every list.
inline int FindCharIndex(std::string_view list, unsigned char byte) {
  const int at = detail::FindByte(list, byte);
  return at >= 0 || byte != 0 ? at : static_cast<int>(list.size());
}

// The membership test the character converters use: the byte 0 (what the
// context holds past the end of a text) belongs to no list.
inline int FindListIndex(std::string_view list, unsigned char byte) {
  return byte == 0 ? -1 : detail::FindByte(list, byte);
}
inline bool ConvInList(std::string_view list, unsigned char byte) { return FindListIndex(list, byte) >= 0; }
// The same on a table's list: no search. (Templates, so that a plain string
// never turns into a list for a lookup.)
template <typename List>
requires std::same_as<List, ConvList>
int FindListIndex(const List& list, unsigned char byte) { return list.Find(byte); }
template <typename List>
requires std::same_as<List, ConvList>
bool ConvInList(const List& list, unsigned char byte) { return list.Find(byte) >= 0; }

// Entry `index` of a parallel list, or 0 when the index is outside it: a
// lookup that found nothing gives no entry instead of reading past a table.
inline unsigned char ConvParallelEntry(std::string_view parallel, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= parallel.size()) return 0;
  return static_cast<unsigned char>(parallel[static_cast<std::size_t>(index)]);
}

// The joining test over the marks of a letter, however many it carries (a
// shadda, its vowel and a sukun are three): the neighbour `at(k)` (k = 1,
// 2, ... bytes away; 0 past the text, which belongs to no list) joins when
// it is in `set`, the bytes of `transparent` (the marks) before it looked
// past. A run of more than KxFarsi::kMarkReach marks hides what stands
// behind it, as it does to typing, so a byte costs the same in a line of
// marks.
template <typename Set, typename Transparent, typename ByteAt>
bool ConvJoinsPastMarks(const Set& set, const Transparent& transparent, ByteAt at) {
  for (int k = 1; k <= KxFarsi::kMarkReach + 1; ++k) {
    const unsigned char b = at(k);
    if (ConvInList(set, b)) return true;
    if (!ConvInList(transparent, b)) return false;
  }
  return false;
}

}  // namespace conv
