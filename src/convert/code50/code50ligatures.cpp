// Rules 1 to 13 of code 50, the ones before the key marks: bracketed
// numbers, the word ligature, second-font marks, the prefixes' variants, the
// stretch sign, the madd sign, the fixed signs and lam with a mark.

#include "convert/code50/code50step.h"
#include "convert/findcharindex.h"

namespace conv {

namespace {

constexpr unsigned char kPrefix1 = '1', kPrefix2 = '2';

// The mark range of rules 2 and 8: the control bytes below 24.
bool InMarkRange(unsigned char b) { return b != 0 && b < 24; }

int Index(std::string_view list, unsigned char b) { return FindListIndex(list, b); }

// Rule 1: ')' opens a bracketed number, '(' closes it. A ')' inside one
// stays in its run and a '(' outside one is no bracket: neither may leave
// an unbalanced run behind.
bool BracketedNumber(Step50& s) {
  if (s.c == ')') {
    if (s.state.bracketedNumber) {
      s.Main(ConvParallelEntry(s.t.bracketGlyphs, 11));
    } else {
      s.out += "\\i\x01";
      s.state.bracketedNumber = 1;
    }
    return true;
  }
  if (s.c == '(' && s.state.bracketedNumber) {
    s.Main(ConvParallelEntry(s.t.bracketGlyphs, 10));
    s.out += "\\E";
    s.state.bracketedNumber = 0;
    return true;
  }
  return false;
}

// Rule 2: the second lam of the word ligature, with the shadda and heh.
bool WordLigature(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.c != t.lig || s.n1 != t.ligMark || s.n2 != t.ligFinal) return false;
  const bool direct = s.p1 == t.lig;
  const bool marked = !direct && s.p2 == t.lig && s.p1 == t.ligBetween;
  if (!direct && !marked) return false;
  if ((s.p2 == t.lig && !s.Joins(s.history)) || (!s.Joins(s.p2) && !InMarkRange(s.p2))) {
    s.state.joining = 0;
  }
  const unsigned char between = marked ? s.Form(s.p1) : 0;
  if (s.Joined()) {
    s.Run({t.ligJoined, between, s.Form(t.ligMark)});
  } else {
    s.Main(t.ligUnjoined);
    s.Main(between);
    s.Main(s.Form(t.ligMark));
  }
  s.consumed = 3;
  s.backup = marked ? -2 : -1;
  return true;
}

// Rules 3 and 4: a letter written for its mark, and the marks of the
// second font.
bool SecondFontMarks(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.c == t.r3Letter && s.n1 == t.r3Mark && s.c != 0) {
    s.Run({t.r3Glyph});
    s.Main(s.Form(t.r3Mark));
    s.consumed = 2;
    return true;
  }
  const int m = Index(t.fontMarks, s.c);
  if (m < 0) return false;
  s.Run({ConvParallelEntry(t.fontMarkGlyphs, m)});
  if (s.c == t.fontMarkWithForm) s.Main(s.Form(s.c));
  return true;
}

// Rule 5: the variant letters the prefixes ask for.
bool PrefixVariants(Step50& s) {
  const Code50Tables& t = s.t;
  const std::size_t joined = s.Joined() ? 1 : 0;
  if (s.p1 == kPrefix1 && s.c == t.r5Letter1) {
    s.backup = -1;
    s.Run({t.r5Glyphs1[joined]});
    if (s.IsMark(s.n1)) {
      s.Main(s.Form(s.n1));
      if (s.n1 == t.r5Mark) s.Main(t.r5Fixed);
      s.consumed = 2;
    }
    return true;
  }
  if (s.p1 == kPrefix2 && s.c == t.r5Letter2) {
    s.backup = -1;
    s.Run({t.r5Glyphs2[joined]});
    return true;
  }
  return false;
}

// Rule 6: the stretch sign between a lam with its mark and a final heh.
bool Stretch(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.c != t.stretch || !s.IsMark(s.p1) || s.p2 != t.lig || s.n1 != t.r6Next || s.n1 == 0) return false;
  const bool before = ConvInList(t.between, s.p3) ? s.Joins(s.history) : s.Joins(s.p3);
  s.Main(t.r6Lam[before ? 1 : 0]);
  s.Main(t.r6Fixed);
  s.Main(s.Alt(s.p1));
  s.Run({t.r6Glyph});
  s.consumed = 2;
  s.backup = -2;
  return true;
}

// Rule 7: waw with a mark, and with the madd sign after it.
bool WawWithMark(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.c != t.r7Letter || !s.IsMark(s.n1)) return false;
  const std::size_t joined = s.Joined() ? 1 : 0;
  if (s.n2 == t.madd) {
    s.Run({t.r7Run[joined]});
    s.consumed = 3;
  } else {
    s.Main(t.r7Main[joined]);
    s.consumed = 2;
  }
  s.Main(s.Alt(s.n1));
  return true;
}

// Rule 8: after the prefix '2' and a lam, the lam's ligature with the
// letter after it.
bool LamLigature(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.p2 != kPrefix2 || s.p1 != t.lig) return false;
  if (InMarkRange(s.c) && ConvInList(t.r8Pair, s.n1) && s.IsMark(s.n2) && !s.Joins(s.history)) {
    s.Run({t.r8PairGlyph, s.Form(s.c), s.Alt(s.n2)});
    s.consumed = 3;
    if (s.n3 == t.madd) {
      s.consumed = 4;
      s.state.joining = 0;
    }
    s.backup = -2;
    return true;
  }
  // The letter is the current byte, or the byte after a current mark.
  const bool letterNext = s.c < 0x80;
  if (letterNext && !InMarkRange(s.c)) return false;
  const int k = Index(t.r8List, letterNext ? s.n1 : s.c);
  if (k < 0) return false;
  const bool before = s.Joins(s.p3) || s.Joins(s.history);
  const bool madd = (letterNext ? s.n2 : s.n1) == t.madd;
  const unsigned char glyph = before ? ConvParallelEntry(t.r8Glyphs[1], k)
                              : madd ? t.r8Madd
                                     : ConvParallelEntry(t.r8Glyphs[0], k);
  s.Run({glyph, letterNext ? s.Form(s.c) : static_cast<unsigned char>(0)});
  s.consumed = (letterNext ? 2 : 1) + (madd ? 1 : 0);
  if (madd) s.state.joining = 0;
  s.backup = -2;
  return true;
}

// Rule 9: alef before the madd sign.
bool AlefMadd(Step50& s) {
  const int k = Index(s.t.r9List, s.c);
  if (k < 0) return false;
  if (s.n1 != s.t.madd) {
    s.skipRule10 = true;
    return false;
  }
  s.Main(ConvParallelEntry(s.t.r9Glyphs, k));
  s.consumed = 2;
  return true;
}

// Rule 10: further signs with fixed outputs.
bool FixedSigns(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.skipRule10) return false;
  if (s.c == t.r10SetsFlag) {
    s.out += t.r10SetsOutput;
    s.state.joining = 1;
  } else if (s.c == t.r10ClearsFlag) {
    s.out += t.r10ClearsOutput;
    s.state.joining = 0;
  } else if (s.c == t.r10Flagged) {
    s.out += t.r10FlaggedOutputs[s.Joined() ? (s.n1 == ' ' ? 0 : 1) : 2];
  } else if (s.c == t.r10Pause) {
    if (s.n1 == ';' && s.n2 == ';') {
      s.out += t.r10PauseOutputs[1];
      s.consumed = 3;
    } else if (s.n1 == ';') {
      s.out += t.r10PauseOutputs[0];
      s.consumed = 2;
    } else if (s.p1 == ' ' && s.n1 == '.') {
      s.out += t.r10PauseOutputs[2];
      s.consumed = 2;
    } else {
      return false;
    }
  } else if (const int k = Index(t.r10List, s.c); k >= 0) {
    s.out += t.r10Outputs[static_cast<std::size_t>(k)];
  } else {
    return false;
  }
  return true;
}

// Rule 11: "bdehinoqtxy$&*!@?\^<>".
bool AsciiSigns(Step50& s) {
  const Code50Tables& t = s.t;
  if (!ConvInList(t.r11List, s.c)) return false;
  if (const int k = Index(t.r11RunBytes, s.c); k >= 0) {
    s.Run({ConvParallelEntry(t.r11RunGlyphs, k)});
  } else {
    s.out += t.r11FixedOutputs[static_cast<std::size_t>(Index(t.r11Fixed, s.c))];
  }
  return true;
}

// Rules 12 and 13: lam, a mark and a final letter.
bool LamMarkFinal(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.c != t.lig || !s.IsMark(s.n1)) return false;
  const std::size_t joined = s.Joined() ? 1 : 0;
  if (const int k = Index(t.r12Finals, s.n2); k >= 0) {
    s.Main(ConvParallelEntry(t.r12Main[static_cast<std::size_t>(k)], static_cast<int>(joined)));
    s.Main(s.Alt(s.n1));
    if (k == 1) s.Run({t.r12Run});
    s.consumed = 3;
    if (s.n3 == t.r12Mark && s.n3 != 0) {
      s.Main(t.r12Fixed);
      s.consumed = 4;
    }
    return true;
  }
  const int k = Index(t.fourFinals, s.n2);
  if (k < 0) return false;
  if (s.n3 == t.madd) {
    s.Run({t.r13Run[joined]});
    s.consumed = 4;
  } else {
    s.Main(ConvParallelEntry(t.fourGlyphs[joined], k));
    s.consumed = 3;
  }
  s.Main(s.Alt(s.n1));
  return true;
}

}  // namespace

bool LigatureAndSignRules50(Step50& s) {
  return BracketedNumber(s) || WordLigature(s) || SecondFontMarks(s) || PrefixVariants(s) || Stretch(s) ||
         WawWithMark(s) || LamLigature(s) || AlefMadd(s) || FixedSigns(s) || AsciiSigns(s) || LamMarkFinal(s);
}

}  // namespace conv
