/*
 * Searches the code 50 tables for a step's bytes and puts main-font glyphs into its output.
 */
#include "convert/code50/code50step.h"

#include "convert/convbytes.h"
#include "convert/findcharindex.h"

namespace conv {

bool Step50::Joins(unsigned char b) const { return ConvInList(t.joining, b); }
bool Step50::IsMark(unsigned char b) const { return ConvInList(t.marks, b); }
// The two lists run parallel, entry by entry.
unsigned char Step50::Alt(unsigned char mark) const {
  return ConvParallelEntry(t.altMarks, FindListIndex(t.marks, mark));
}
void Step50::Main(unsigned char glyph) const { ConvPut(out, glyph); }

}  // namespace conv
