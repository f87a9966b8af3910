#include "convert/convbytes.h"
#include "convert/convdigitrun.h"
#include "convert/findcharindex.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"

namespace {

void PutMapped(std::string& out, const Code38Tables& t, unsigned char b) { out += t.main[b]; }

}  // namespace

int ConvExpCp1256Char38(const ConvSite& s, std::string& out, int* state, KxConvState& shared,
                        int language) {
  const Code38Tables& t = Tables38(language == 1 ? ConvLanguage::Arabic : ConvLanguage::Persian);
  const unsigned char c = s.C();
  ConvFinishCarriedRun(s, out, state, shared, DigitRunKind::DigitsOnly);
  if (t.main[c].empty()) return 1;
  if (!shared.runBuffer.Empty() || (c >= '0' && c <= '9' && *state == 0)) {
    return ConvDigitRun(s, out, state, shared, DigitRunKind::DigitsOnly);
  }
  if (*state != 0 && (c >= 0x80 || c < 0x1E)) *state = 0;
  if (c == 0xB1) {
    out += "\r\n";
    return 1;
  }
  if (ConvInList(t.prefixed, c)) {
    ConvPut(out, t.prefix);
    PutMapped(out, t, c);
    return 1;
  }
  if (ConvInList(t.joining, c)) {
    const unsigned char n1 = s.N(1);
    const unsigned char n2 = s.N(2);
    const bool mark = ConvInList(t.marks, n1);
    const bool joins = mark ? (n2 != 0 && !ConvInList(t.separators, n2))
                            : (n1 != 0 && !ConvInList(t.separators, n1));
    if (joins) {
      PutMapped(out, t, c);
      if (mark) PutMapped(out, t, n1);
      ConvPut(out, t.joiner);
      return mark ? 2 : 1;
    }
  }
  if (c == t.ligature && c != 0) {
    ConvPut(out, t.ligaturePrefix);
    PutMapped(out, t, c);
    return 1;
  }
  PutMapped(out, t, c);
  return 1;
}
