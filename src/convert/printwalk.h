#pragma once
// The walk shared by the print codes 46 and 47: two-letter markup passes
// unchanged, every other position goes to the code's character step, and
// the joining flag follows the last byte each step consumed.

#include <functional>
#include <string>
#include <string_view>

#include "convert/convbytes.h"
#include "convert/sharedstate.h"
#include "convert/markupcodetable.h"

namespace conv {

// Appends a print glyph; a glyph 0x5C is doubled, because the print reader
// takes a single backslash for the start of a markup code.
inline void ConvPutPrint(std::string& out, unsigned char glyph) {
  if (glyph == '\\') out.push_back('\\');
  ConvPut(out, glyph);
}

// The character step at `i` of `text`: appends its output and returns the
// bytes it consumed.
using PrintStep = std::function<int(std::string_view text, std::size_t i, std::string& out)>;

struct PrintWalkRules {
  // A backslash whose code is not in the markup table: copied as its three
  // bytes, or (NotMarkup) converted as a character.
  UnknownMarkup unknown = UnknownMarkup::CopyThreeBytes;
  // A letter (ASCII, or 128 and above) after 'x' or 'X' is copied unchanged.
  bool copyAfterX = false;
};

// Walks `text` into `out`. The joining flag starts clear; a consumed byte
// of 128 or more sets it to whether the byte is in `joiningList`, a space,
// CR or LF clears it, and markup leaves it.
void PrintWalk(std::string_view text, std::string& out, const PrintStep& step, std::string_view joiningList,
               PrintWalkRules rules, SharedState& shared);

}  // namespace conv
