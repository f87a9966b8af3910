#pragma once
// Classes of the bytes of editor text (storage glyphs, ASCII, marks and CR
// LF line ends): where a wrapped row may break, which bytes make words,
// which take no width, and which belong to a right-to-left or a Latin run.
// The editor, the notes document and the notes file forms all use them.
#include <cstdint>

namespace edit {

inline constexpr std::uint8_t kCR = 0x0D;
inline constexpr std::uint8_t kLF = 0x0A;
inline constexpr std::uint8_t kBlank = 0x20;
// The library's paragraph mark; with paragraph line ends it stands before
// CR LF.
inline constexpr std::uint8_t kParagraphMark = 0xB1;

// Diacritics and '~': drawn over the glyph before them, no width of their own.
bool IsZeroWidthMark(std::uint8_t b);
// Where a wrapped row may break: 24-64, 123-127 and 176-225.
bool IsSeparator(std::uint8_t b);
// A byte of a word: neither NUL, CR, LF nor a separator.
bool IsWordByte(std::uint8_t b);
// The letters among the separators (word-final and isolated forms, the
// zero-width non-joiner): a row may break after one, never between it and
// the word it ends.
bool IsWordEnd(std::uint8_t b);
bool IsLatinLetter(std::uint8_t b);
bool IsDigit(std::uint8_t b);
// 24-31, 33-47, 58-64, 91-96, 123-127.
bool IsLatinPunct(std::uint8_t b);
// Right-to-left glyphs (128-175, 226-254) and the zero-width marks.
bool IsRtlChar(std::uint8_t b);

inline std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

}  // namespace edit
