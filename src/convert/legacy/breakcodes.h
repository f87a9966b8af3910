#pragma once
// Converters that no caller names which read a visual layout of their own
// (extencodings.h) into glyph text and restore the breaks it draws: a glyph
// that does not join the letter after it, directly before a letter (or a
// mark and a letter), is followed by the non-joiner, so that logical text
// keeps the word apart (codes 15 and 60). Code 60 also combines a letter and
// the mark after it.

namespace conv {

class CodeTable;

void RegisterBreakCodes(CodeTable& table);

}  // namespace conv
