#include "convert/convjoiner.h"

#include "convert/findcharindex.h"

namespace conv {

ConvJoin ConvJoinerAfter(const ConvSite& s, std::string_view joining, std::string_view marks,
                         std::string_view separators) {
  if (!ConvInList(joining, s.C())) return ConvJoin::None;
  const unsigned char n1 = s.N(1);
  if (ConvInList(marks, n1)) {
    const unsigned char n2 = s.N(2);
    return n2 != 0 && !ConvInList(separators, n2) ? ConvJoin::OverMark : ConvJoin::None;
  }
  return n1 != 0 && !ConvInList(separators, n1) ? ConvJoin::Plain : ConvJoin::None;
}

}  // namespace conv
