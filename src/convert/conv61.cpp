/*
 * Converts the byte at the site and returns how many input bytes it took. A result of 0 or more
 * from the Latin run step ends the call; otherwise the first table rule that matches writes the
 * output.
 */
#include "convert/convbytes.h"
#include "convert/convlatinrun.h"
#include "convert/externalroutines.h"
#include "convert/externaltables.h"
#include "convert/findcharindex.h"

namespace conv {

int ConvExpFarChar61(ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char n1 = s.N(1);
  std::string& out = call.out;
  SharedState& shared = call.shared;
  const Code61Tables& t = Tables61();
  if (const int latin = ConvLatinRunStep(s, out, shared, t.main); latin >= 0) return latin;
  const unsigned char c = s.C();
  if (ConvInList(t.suffixList, c)) {
    ConvPut(out, t.main[c]);
    ConvPut(out, t.suffix);
    return 1;
  }
  if (ConvInList(t.doubling, c)) {
    ConvPut(out, t.main[c]);
    ConvPut(out, t.main[c]);
    return 1;
  }
  if (ConvInList(t.drop, c)) return 1;
  // Two bytes become one entry, so both are consumed; returning 1 would convert the CC again by
  // itself.
  if (c == 0xF2 && n1 == 0xCC) {
    ConvPut(out, t.pairF2CC);
    return 2;
  }
  // The index in splitList also picks the second byte from splitSecond, so the two must keep the
  // same order.
  const int k = FindListIndex(t.splitList, c);
  ConvPut(out, t.main[c]);
  if (k >= 0) ConvPut(out, ConvParallelEntry(t.splitSecond, k));
  return 1;
}

}  // namespace conv
