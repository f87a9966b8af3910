#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

bool InMarkRange(unsigned char b) { return b >= 0xD3 && b <= 0xDA; }

}  // namespace

int ConvPlainChar76(ConvCall& call) {
  const unsigned char c = call.site.C();
  std::string& out = call.out;
  if (*call.state != 0) return ConvTranscribeControl(c, out);
  const Code76Tables& t = Tables76();
  if (ConvInList(t.drop, c)) return 1;
  if (c == 0xEA) {
    out += t.expansionEA;
    return 1;
  }
  // A lam-alef glyph: the plain one is storage's lam-alef, the others lam
  // and their alef. A mark after the glyph is the alef's (a tanween on a
  // word's final alef, as in «احتمالاً»), so it stays after it; the next
  // step writes it.
  if (c >= 0x8A && c <= 0x8F) ConvPut(out, t.ligatureLead);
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
