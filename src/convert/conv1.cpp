#include "convert/convbytes.h"
#include "convert/convdigitrun.h"
#include "convert/findcharindex.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"

namespace conv {

int ConvCp1256RunOrBracket(const ConvSite& s, std::string& out, int* state, SharedState& shared, const Code1Tables& t,
                           DigitRunKind kind) {
  const unsigned char c = s.C();
  if (const int run = ConvDigitRunStep(s, out, state, shared, kind); run >= 0) return run;
  if (*state == 1 && (c < 0x20 || c >= 0x80)) *state = 0;
  const int bracket = FindListIndex(t.brackets, c);
  if (bracket < 0) return -1;
  const bool digit = ConvBracketSeesDigit(s, bracket % 2 == 0, shared);
  ConvPut(out, ConvParallelEntry(digit ? t.mirrored : t.plain, bracket));
  return 1;
}

int ConvImpCp1256Char1(ConvCall& call) {
  auto& [s, out, state, option, shared, extra, tables] = call;
  const Code1Tables& t = Tables1(LanguageOf(option));
  const unsigned char c = s.C();
  if (ConvInList(t.drop, c)) {
    ConvFinishCarriedRun(s, out, state, shared, DigitRunKind::CodePageNumber);
    return 1;
  }
  // Numbers as storage holds them ("1 2" two of them, as right-to-left text
  // reads them), as the file types' imports and the glyph text read them.
  if (const int r = ConvCp1256RunOrBracket(s, out, state, shared, t, DigitRunKind::CodePageNumber); r >= 0) return r;
  const bool after = ConvJoinsPastMarks(t.joinAfter, t.transparent, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(t.joinBefore, t.transparent, [&](int k) { return s.P(k); });
  if (c == t.lam && c != 0 && s.N(1) == t.alef && t.alef != 0 && t.lamAlef != 0) {
    ConvPut(out, t.lamAlef);
    return 2;
  }
  if (c == t.shadda && c != 0) {
    // Only where the storage layout has the combined glyph.
    const unsigned char combined = ConvParallelEntry(t.shaddaCombined, FindListIndex(t.transparent, s.N(1)));
    if (combined != 0) {
      ConvPut(out, combined);
      return 2;
    }
  }
  if (s.N(1) == t.shadda && t.shadda != 0) {
    // The vowel first, as Unicode's canonical order has it.
    const unsigned char combined = ConvParallelEntry(t.shaddaCombined, FindListIndex(t.transparent, c));
    if (combined != 0) {
      ConvPut(out, combined);
      return 2;
    }
  }
  int k = FindListIndex(t.alefList, c);
  if (k >= 0 && before) {
    ConvPut(out, ConvParallelEntry(t.finalAlefs, k));
    return 1;
  }
  k = ConvInList(t.bothNeighbours, c) ? FindListIndex(t.fourFormList, c) : -1;
  if (k >= 0 && (after || before)) {
    const std::size_t form = after ? (before ? 1 : 2) : 0;  // final, medial, initial
    const std::size_t at = 3 * static_cast<std::size_t>(k) + form;
    if (at < t.fourForms.size()) out += t.fourForms[at];
    return 1;
  }
  k = FindListIndex(t.twoFormList, c);
  if (k >= 0 && after) {
    ConvPut(out, ConvParallelEntry(t.connectingForms, k));
    return 1;
  }
  // A lone CR ends its line in a document, as the other imports and UTF-8 end it.
  if (ConvEndLoneCr(call)) return 1;
  ConvPut(out, t.main[c]);
  return 1;
}

}  // namespace conv
