#pragma once
// The interface texts' tables: three UTF-8 files (Persian, Arabic,
// English), one entry a line, that the build turns into the bytes the
// program draws. What an entry becomes depends on who reads it:
//
//   Line   screen glyphs in line order (the first byte is the rightmost
//          glyph in Persian and Arabic): messages, labels, samples.
//   Tip    a tooltip: segments between backslashes alternate between the
//          language's font and the English one, each in drawing order
//          (left to right); Persian and Arabic tips put the key first.
//   Print  two-letter print markup around text in print glyphs.
//   Stored the library's storage glyphs (the page word of the captions).
//
// English entries are ASCII as written, except the few that every table
// keeps as glyph text (24, 181, 220-223), which are converted as Persian.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/language.h"

namespace stringgen {

enum class Kind { Line, Tip, Print, Stored };

constexpr int kLanguages = 3;  // 0 Persian, 1 Arabic, 2 English
// Entries run from 0 up to (not including) this number.
constexpr int kEntryCount = 390;

// Every entry a table must hold, ascending.
const std::vector<int>& Entries();
bool IsEntry(int entry);
Kind KindOf(int entry);
// Whether the English table holds this entry as glyph text.
bool IsGlyphInEveryTable(int entry);

// A table file read: the texts by entry, and a line for every problem
// (a malformed line, an entry given twice or not in the set, one missing).
struct SourceTable {
  std::map<int, std::string> texts;
  std::vector<std::string> problems;
};
SourceTable ParseTable(std::string_view fileText);

// The bytes of one entry in one language's table; nullopt with `error`
// when the text cannot be written (a character without a glyph, Latin
// letters where the language's fonts draw none, a tooltip segment that
// is not ASCII where the English font draws it).
std::optional<std::string> ConvertEntry(int entry, std::string_view utf8, foundation::Language language,
                                        std::string& error);

// The C++ source of the converted tables (every entry of every language).
std::string GenerateSource(const std::map<int, std::string> (&tables)[kLanguages]);

}  // namespace stringgen
