#pragma once
// Table converters that no caller names: each reads a visual layout of its
// own (extencodings.h) into glyph text with a few rules on the byte or its
// neighbours.
//   5, 6, 7, 14, 23, 74: drop list and table
//   12, 75: drop list, split glyphs
//   16, 17, 18, 20: split glyphs and one glyph chosen by a neighbour
//   22, 24, 26: a lead byte and a partner as one glyph

#include "convert/convcall.h"

namespace conv {

class CodeTable;

void RegisterTableCodes(CodeTable& table);

}  // namespace conv
