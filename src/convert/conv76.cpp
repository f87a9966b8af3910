#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

bool InMarkRange(unsigned char b) { return b >= 0xD3 && b <= 0xDA; }

}  // namespace

int ConvPlainChar76(ConvCall& call) {
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  std::string& out = call.out;
  if (*call.state != 0) return ConvTranscribeControl(c, out);
  const Code76Tables& t = Tables76();
  if (ConvInList(t.drop, c)) return 1;
  if (c == 0xEA) {
    out += t.expansionEA;
    return 1;
  }
  if (c >= 0x88 && c <= 0x8F) {
    if (InMarkRange(n1)) {
      ConvPut(out, t.ligatureLead);
      out += t.main[n1];
      if (c <= 0x89) {
        ConvPut(out, t.secondHalf);
      } else {
        out += t.main[c];
      }
      return 2;
    }
    if (c >= 0x8A) ConvPut(out, t.ligatureLead);
    out += t.main[c];
    return 1;
  }
  out += t.main[c];
  return 1;
}

int ConvMapChar77(ConvCall& call) {
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  std::string& out = call.out;
  const Code77Tables& t = Tables77();
  if (ConvInList(t.drop, c)) return 1;
  if (c == 0xEA) {
    out += t.expansionEA;
    return 1;
  }
  if (c < 0x88 || c > 0x8F) {
    out += t.main[c];
    return 1;
  }
  ConvPut(out, t.ligatureLead);
  if (InMarkRange(n1)) {
    out += t.main[n1];
    out += t.main[c];
    return 2;
  }
  out += t.main[c];
  return 1;
}

}  // namespace conv
