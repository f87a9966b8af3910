#pragma once
// Lookups in the byte lists of the converter tables. Lists are
// NUL-terminated byte strings; a string_view holds one without its
// terminator.

#include <cstddef>
#include <string_view>

namespace conv {

// Index of the first occurrence of `byte` in `list`, -1 when absent. The
// byte 0 is found at the list's terminator: its index is the list's length,
// so the byte 0 is a member of every list.
int FindCharIndex(std::string_view list, unsigned char byte);

// The membership test the character converters use: the byte 0 (what the
// context holds past the end of a text) belongs to no list.
int FindListIndex(std::string_view list, unsigned char byte);
bool ConvInList(std::string_view list, unsigned char byte);

// Entry `index` of a parallel list, or 0 when the index is outside it: a
// lookup that found nothing gives no entry instead of reading past a table.
unsigned char ConvParallelEntry(std::string_view parallel, int index);

// The joining test of the shaping converters: a neighbour joins when it is in
// `set`, looking past up to two bytes of `transparent` (the marks). Pass 0
// for a byte the routine does not look at: it belongs to no list.
bool ConvJoinsThrough(std::string_view set, std::string_view transparent, unsigned char b1, unsigned char b2,
                      unsigned char b3);

}  // namespace conv
