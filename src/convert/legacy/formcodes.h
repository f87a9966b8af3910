#pragma once
// Converters that no caller names which shape letters from the byte before
// and the byte after (codes 21, 27, 29, 33, 35). They read the letter codes
// of a Zarnegar document's Persian fonts (zartables.h) with each letter in
// the form it has before any join (isolated, or initial before a letter
// that takes the join) and give it the form a joining letter before it
// calls for, with rules of their own.

namespace conv {

class CodeTable;

void RegisterFormCodes(CodeTable& table);

}  // namespace conv
