#pragma once
// A saved formatting record: what a format-code group changed, kept on the
// group stack so that the group's closing code can undo it.
#include <cstdint>

#include "foundation/kxfontrecord.h"
#include "view/kxpalette.h"

struct KxCurState {
  std::int32_t savedAlignment = 0;  // alignment saved by an alignment block
  KxFontRecord secondFont;          // the language group's second record at the save
  KxFontRecord firstFont;           // and its first record
  KxPalette colours;                // the twelve colours at the save
  std::int32_t openingCode = 0;     // the code that opened the group
};
