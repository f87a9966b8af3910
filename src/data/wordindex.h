#pragma once
// Layout of a word index (masks, words, postings and packed-words files).
// Its fields are little-endian, read and written with the library format's
// helpers (data/tavlformat.h).

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/tavlformat.h"

namespace data::wordindex {

constexpr int kBooks = 75;
constexpr int kMaskBytes = 10;    // one bit per book
constexpr int kWordBytes = 16;    // word field of a record
constexpr int kRecordSize = 245;  // word, postings offset, 75 x 24-bit counts
constexpr int kOffsetAt = kWordBytes;
constexpr int kCountsAt = kWordBytes + 4;
constexpr int kPostingSize = 5;  // unit (24-bit), position (16-bit)
constexpr int32_t kMaxUnit = 0xFFFFFF;
constexpr uint32_t kMaxCount = 0xFFFFFF;

// Word bytes are stored shifted by this constant. Byte 13 (carriage return)
// would become the terminator; it never occurs inside a word.
constexpr uint8_t kWordShift = 243;
constexpr uint8_t Shift(uint8_t b) { return uint8_t(b + kWordShift); }
constexpr uint8_t Unshift(uint8_t b) { return uint8_t(b - kWordShift); }

// A word as the index keeps it: without the bytes nobody types to find it
// (marks, kashida, zero-width non-joiner), cut to the word field. Index
// words and query words both pass through here.
std::string IndexWord(std::string_view word);
// The same in place of a copy when the word needs no change.
std::string_view IndexWord(std::string_view word, std::string& buffer);

// Unshifts the word of a record into out (17 bytes); returns its length.
inline int UnshiftWord(const uint8_t* record, char* out) {
  int n = 0;
  while (n < kWordBytes && record[n] != 0) {
    out[n] = char(Unshift(record[n]));
    ++n;
  }
  out[n] = 0;
  return n;
}

}  // namespace data::wordindex
