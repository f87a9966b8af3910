/*
 * Converts one position under one of two rule sets, picked by the shared font number, and returns
 * the bytes taken. EA is handled before that choice, so it expands alike for every font number.
 */
#include "convert/convbytes.h"
#include "convert/externalroutines.h"
#include "convert/externaltables.h"
#include "convert/findcharindex.h"

namespace conv {

int ConvFontChar64(ConvCall& call) {
  const unsigned char c = call.site.C(), n1 = call.site.N(1), n2 = call.site.N(2);
  std::string& out = call.out;
  const int fontNumber = call.shared.fontNumber;
  const Code64Tables& t = Tables64();
  if (c == 0xEA) {
    // Entry 0 is read unconditionally, so expansionEA must not be empty; the extra byte goes
    // between it and the rest.
    ConvPut(out, t.expansionEA[0]);
    if (n1 == 0x02) ConvPut(out, t.expansionExtra);
    for (std::size_t i = 1; i < t.expansionEA.size(); ++i) ConvPut(out, t.expansionEA[i]);
    if (n1 == 0) return 1;
    // A zero byte is not counted as consumed: EA 02 41 takes 3, EA 02 00 takes 2.
    if (n1 == 0x02) return n2 == 0 ? 2 : 3;
    return 2;
  }
  if (fontNumber != 0) {
    if ((c == 0xF9 || c == 0xFA) && (n1 == 0xC1 || n1 == 0xC2) && n2 != 0) {
      out.push_back(t.first[c] == t.comparison ? '\x1E' : '\x1F');
      ConvPut(out, t.third[n2]);
      return 3;
    }
    ConvPut(out, t.first[c]);
    ConvPut(out, t.second[c]);
    return 1;
  }
  if (c == 0x08 && n1 == 0x08 && n2 == 0x08) {
    ConvPut(out, t.tripleBackspace);
    return 1;
  }
  if (c == 0x88 && n1 == 0xB5) {
    ConvPut(out, t.pair88B5);
    return 2;
  }
  if (c == '&' || c == '\'') {
    // '&' (0x26) becomes 0x1E and the apostrophe (0x27) 0x1F, the two signs the font branch
    // writes.
    out.push_back(static_cast<char>(c - 8));
  } else if (!ConvInList(t.drop, c)) {
    ConvPut(out, c);
  }
  return 1;
}

}  // namespace conv
