#pragma once
// Converters that no caller names whose letters take their form from the
// byte before and the byte after (codes 66 and 71). Each reads a visual
// layout of its own (extencodings.h) in which the isolated codes of a few
// letters stand for every form; 0x90 and 0xA0 are form bytes, so the
// glyphs the layout numbers there are not carried.

namespace conv {

class CodeTable;

void RegisterNeighbourCodes(CodeTable& table);

}  // namespace conv
