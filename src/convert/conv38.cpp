#include "convert/convbytes.h"
#include "convert/convdigitrun.h"
#include "convert/convjoiner.h"
#include "convert/findcharindex.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

constexpr unsigned char kParagraphMark = 0xB1;

void PutMapped(std::string& out, const Code38Tables& t, unsigned char b) { out += t.main[b]; }

}  // namespace

int ConvExpCp1256Char38(ConvCall& call) {
  auto& [s, out, state, option, shared, extra, tables] = call;
  const Code38Tables& t = Tables38(LanguageOf(option));
  const unsigned char c = s.C();
  ConvFinishCarriedRun(s, out, state, shared, DigitRunKind::DigitsOnly);
  // A byte without a code page form is dropped; the paragraph mark has none
  // either, but a rule of its own below.
  if (t.main[c].empty() && c != kParagraphMark) return 1;
  if (!shared.runBuffer.Empty() || (c >= '0' && c <= '9' && *state == 0)) {
    return ConvDigitRun(s, out, state, shared, DigitRunKind::DigitsOnly);
  }
  if (*state != 0 && (c >= 0x80 || c < 0x1E)) *state = 0;
  if (c == kParagraphMark) {
    out += "\r\n";
    return 1;
  }
  if (ConvInList(t.prefixed, c)) {
    ConvPut(out, t.prefix);
    PutMapped(out, t, c);
    return 1;
  }
  const ConvJoin join = ConvJoinerAfter(s, t.joining, t.marks, t.separators);
  if (join != ConvJoin::None) {
    PutMapped(out, t, c);
    if (join == ConvJoin::OverMark) PutMapped(out, t, s.N(1));
    ConvPut(out, t.joiner);
    return join == ConvJoin::OverMark ? 2 : 1;
  }
  if (c == t.ligature && c != 0) {
    ConvPut(out, t.ligaturePrefix);
    PutMapped(out, t, c);
    return 1;
  }
  PutMapped(out, t, c);
  return 1;
}

}  // namespace conv
