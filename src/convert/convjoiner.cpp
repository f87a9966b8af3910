#include "convert/convjoiner.h"

#include "convert/findcharindex.h"

namespace conv {

ConvJoin ConvJoinerAfter(const ConvSite& s, std::string_view joining, std::string_view marks,
                         std::string_view separators) {
  if (!ConvInList(joining, s.C())) return ConvJoin::None;
  // The marks over the letter (a shadda with the superscript alef of
  // «اللّٰه») are no neighbour: the glyph after them is.
  const int marksAfter = ConvMarksAfter(s, marks);
  const unsigned char next = s.N(1 + marksAfter);
  if (next == 0 || ConvInList(separators, next)) return ConvJoin::None;
  return marksAfter > 0 ? ConvJoin::OverMark : ConvJoin::Plain;
}

int ConvMarksAfter(const ConvSite& s, std::string_view marks) {
  int k = 0;
  while (s.N(k + 1) != 0 && ConvInList(marks, s.N(k + 1))) ++k;
  return k;
}

}  // namespace conv
