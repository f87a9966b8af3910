#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

constexpr unsigned char kFirstLamAlef = 0x88, kLastLamAlef = 0x8F;

// A lam-alef glyph: the plain one is storage's lam-alef (code 76) or lam
// and alef (77), the others lam and their alef. A mark with the lam's sign
// after it goes between the lam and the alef («لَا»); a mark after the
// glyph alone is the alef's (a tanween on a word's final alef, as in
// «احتمالاً»), so it stays after it, and the next step writes it.
int LamAlefStep(ConvCall& call, const ScreenToStorageTables& t) {
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  std::string& out = call.out;
  const std::string& alef = t.ligatureAlefs[c - kFirstLamAlef];
  if (ConvInList(t.marks, n1) && call.site.N(2) == t.lamMarkSign && t.lamMarkSign != 0) {
    ConvPut(out, t.ligatureLead);
    out += t.main[n1];
    out += alef;
    return 3;
  }
  if (t.main[c] == alef) ConvPut(out, t.ligatureLead);
  out += t.main[c];
  return 1;
}

// One step of codes 76 and 77 outside control sequences.
int ScreenToStorageStep(ConvCall& call, const ScreenToStorageTables& t) {
  const unsigned char c = call.site.C();
  if (ConvInList(t.drop, c)) return 1;
  if (c == 0xEA) {
    call.out += t.expansionEA;
    return 1;
  }
  if (c >= kFirstLamAlef && c <= kLastLamAlef) return LamAlefStep(call, t);
  call.out += t.main[c];
  return 1;
}

}  // namespace

int ConvPlainChar76(ConvCall& call) {
  if (*call.state != 0) return ConvTranscribeControl(call.site.C(), call.out);
  return ScreenToStorageStep(call, Tables76());
}

int ConvMapChar77(ConvCall& call) { return ScreenToStorageStep(call, Tables77()); }

}  // namespace conv
