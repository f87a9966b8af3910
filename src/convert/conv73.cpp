/*
 * Takes one byte per call once the Latin run step has declined with a negative result. The first
 * matching branch decides the output, so a byte named in an earlier test never reaches a later
 * one.
 */
#include "convert/convbytes.h"
#include "convert/convlatinrun.h"
#include "convert/externalroutines.h"
#include "convert/externaltables.h"
#include "convert/findcharindex.h"

namespace conv {

int ConvExpFarChar73(ConvCall& call) {
  const ConvSite& s = call.site;
  std::string& out = call.out;
  SharedState& shared = call.shared;
  const Code73Tables& t = Tables73();
  if (const int latin = ConvLatinRunStep(s, out, shared, t.main); latin >= 0) return latin;
  const unsigned char c = s.C();
  if (c == 0xB1) {
    out += "\r\n";
  } else if (c == 0x90 || c == 0xA0) {
    // These two bytes give the suffix alone, without their main entry.
    ConvPut(out, t.suffix);
  } else if (ConvInList(t.listB, c)) {
    ConvPut(out, t.main[c]);
    ConvPut(out, t.suffix);
  } else if (c == 0x8E || c == 0x8F) {
    ConvPut(out, t.main[c]);
    // The subtraction gives index 0 for 8E and 1 for 8F.
    ConvPut(out, t.split8E8F[c - 0x8E]);
  } else if (c == 0x8A) {
    ConvPut(out, t.main[c]);
    ConvPut(out, t.second8A);
  } else {
    ConvPut(out, t.main[c]);
  }
  return 1;
}

}  // namespace conv
