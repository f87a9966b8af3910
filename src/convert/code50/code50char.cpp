// The character step of code 50. Its rules are numbered by the order in
// which they are tried: 1 to 13 in code50ligatures.cpp, 14 (the key-mark
// families, in rows 1 to 16) in code50keys.cpp, 15 to 23 here; the first
// rule that applies gives the step. Then the joining flag is updated.

#include "convert/code50/code50.h"
#include "convert/code50/code50step.h"
#include "convert/convbytes.h"
#include "convert/findcharindex.h"

namespace conv {

namespace {

constexpr unsigned char kPrefix1 = '1';

int Index(std::string_view list, unsigned char b) { return FindListIndex(list, b); }

// Rule 15: the tanween of a teh marbuta read as meem.
bool Iqlab(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.c != t.r15Letter || s.n1 != t.r15Mark || s.n1 == 0) return false;
  s.out += t.r15Main;
  s.Run({t.r15Glyph});
  s.consumed = 2;
  return true;
}

// Rule 16: a digit of a bracketed number.
bool BracketDigit(Step50& s) {
  if (!s.state.bracketedNumber || s.c < '0' || s.c > '9') return false;
  s.Main(ConvParallelEntry(s.t.bracketGlyphs, s.c - '0'));
  return true;
}

// The glyph of the general path (rule 23).
unsigned char GeneralGlyph(const Step50& s) {
  const Code50Tables& t = s.t;
  const int j = Index(t.joinedList, s.c);
  if (j >= 0 && (ConvInList(t.predecessors, s.p1) || s.Joined())) return ConvParallelEntry(t.joinedForms, j);
  return s.Form(s.c);
}

// Rules 17 to 20: noon with sukun, the raised superscript alef, the word
// ligatures of the storage layout and the lowered kasra.
bool MarkedLetters(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.c == t.r17Letter && s.n1 == t.r17Mark && s.n1 != 0) {
    s.Run({t.r17Glyphs[s.Joined() ? 1 : 0], t.r17Fixed});
    s.consumed = 2;
    return true;
  }
  if (s.c == t.r18Mark && ConvInList(t.r18List, s.p1) && s.p3 != t.lig) {
    s.Run({t.r18Glyph});
    return true;
  }
  if (const int k = Index(t.r19List, s.c); k >= 0) {
    s.out += t.r19Outputs[static_cast<std::size_t>(k)];
    return true;
  }
  if (ConvInList(t.r20List, s.c) && s.n1 == t.r20Mark && s.n1 != 0) {
    s.Main(GeneralGlyph(s));
    s.Run({t.r20Glyph});
    s.consumed = 2;
    return true;
  }
  return false;
}

// Rule 21: lam after the prefix '1' before a final, and lam-alef.
bool LamFinal(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.c != t.lig) return false;
  if (s.p1 == kPrefix1) {
    if (const int k = Index(t.r21Finals, s.n2); k >= 0) {
      s.Run({ConvParallelEntry(t.r21Glyphs, k), s.Form(s.n1)});
      s.consumed = 3;
      return true;
    }
  }
  const int k = Index(t.fourFinals, s.n1);
  if (k < 0) return false;
  s.Main(ConvParallelEntry(t.fourGlyphs[s.Joined() ? 1 : 0], k));
  s.consumed = 2;
  return true;
}

// Rule 22: tah and zah take their form from both neighbours.
bool ThreeForms(Step50& s) {
  const Code50Tables& t = s.t;
  const int k = Index(t.threeForm, s.c);
  if (k < 0) return false;
  const auto in = [](std::string_view list, unsigned char b) { return ConvInList(list, b); };
  const bool forward = (in(t.followers, s.n1) && !in(t.between, s.n1)) ||
                       (in(t.between, s.n1) && in(t.followers, s.n2)) ||
                       ((in(t.between, s.n2) || (s.n2 == t.betweenSign && s.n2 != 0)) && in(t.followers, s.n3));
  if (!forward && !s.Joined()) return false;
  const int form = forward ? (s.Joined() ? 1 : 2) : 0;
  s.Main(ConvParallelEntry(t.threeForms, 3 * k + form));
  return true;
}

// Step 3: the joining flag after the step.
void UpdateJoining(const Step50& s) {
  const Code50Tables& t = s.t;
  if (ConvInList(t.breaking, s.c)) {
    s.state.joining = 0;
    return;
  }
  if (s.c == t.neutral) return;
  unsigned char last = 0;
  if (s.consumed >= 3 && s.n2 >= 0x80) {
    last = s.n2;
  } else if (s.consumed >= 2 && s.n1 >= 0x80) {
    last = s.n1;
  } else if (s.c >= 0x80) {
    last = s.c;
  }
  if (last != 0) s.state.joining = ConvInList(t.joining, last) ? 1 : 0;
}

}  // namespace

int ConvChar50(unsigned char prev3, unsigned char prev2, unsigned char prev1, unsigned char current,
               unsigned char next1, unsigned char next2, unsigned char next3, std::string& out, int* backup,
               SharedState& shared) {
  Step50 s{prev3, prev2, prev1, current, next1, next2, next3, shared.lastPrev3, out, shared, Tables50()};
  shared.lastPrev3 = prev3;
  const bool converted = LigatureAndSignRules50(s) || KeyMarkRows50(s) || Iqlab(s) || KeyMarkVowelRow50(s) ||
                         BracketDigit(s) || MarkedLetters(s) || LamFinal(s) || ThreeForms(s);
  if (!converted) s.Main(GeneralGlyph(s));
  UpdateJoining(s);
  if (backup) *backup = s.backup;
  return s.consumed;
}

}  // namespace conv
