// Sorting and fold-matching of storage-layout text.
//
// The collation table gives every byte a non-zero rank. Bytes that readers of
// Persian and Arabic take for the same letter share a rank: every contextual
// form of a letter; alef with hamza, madda or wasla and plain alef; Arabic and
// Persian kaf; Arabic yeh, Persian yeh, alef maksura and yeh with hamza; teh
// marbuta and heh; waw with hamza and waw. Marks, the kashida and the
// zero-width non-joiner rank kIgnorableRank: fold matching skips them. A
// ligature ranks as its first letter in the table; words compare as their
// folded letter sequences, where it is spelt out (FoldLetters).
// Latin capitals and small letters share a rank. Word lists are sorted by
// CollateCompare, which the word-index builder and the readers both use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyph {

inline constexpr std::uint8_t kIgnorableRank = 1;

// 256 entries, all non-zero.
const std::array<std::uint8_t, 256>& CollationTable();

// The same ranks for screen-layout bytes (the tree's type-ahead compares text
// after code 52). Unused screen bytes get rank 255.
const std::array<std::uint8_t, 256>& ScreenFoldTable();

// Storage byte -> the storage byte that stands for its whole fold class (the
// isolated form of the folded letter); ignorable bytes map to themselves, 0 to 0.
const std::array<std::uint8_t, 256>& FoldRepresentativeTable();

bool IsFoldIgnorable(std::uint8_t g);

// The storage bytes a byte stands for when words are compared: none for an
// ignorable byte, the letters of a ligature spelt out (lam-alef: lam, alef),
// the byte itself otherwise. A word's folded letter sequence is its bytes'
// fold letters one after the other.
std::string_view FoldLetters(std::uint8_t g);

// The fold key of a word: the ranks of its folded letter sequence.
std::string FoldKey(std::string_view storageText);
bool FoldEqual(std::string_view a, std::string_view b);

// Whether a word is a number: its folded letters are all ASCII digits.
bool IsNumberWord(std::string_view storageText);

// The order of two words when either is a number, none when neither is.
// Storage keeps a number's digits reversed, so compared letter by letter
// numbers would sort by their last digit first (1000 before 10 before 20);
// numbers come before every other word instead, by value (fewer
// significant digits first, then digit by digit from the most significant,
// then fewer leading zeros first). 0 for numbers of the same digits.
std::optional<int> CompareNumbers(std::string_view a, std::string_view b);

// Sort order of word lists: numbers first by value (CompareNumbers), then
// the fold keys rank by rank, shorter first, ties broken by the raw bytes so
// that distinct words never compare equal. Result < 0, 0, > 0.
int CollateCompare(std::string_view a, std::string_view b);

}  // namespace glyph
