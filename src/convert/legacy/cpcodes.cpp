#include "convert/legacy/cpcodes.h"

#include <string>
#include <vector>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/convdigitrun.h"
#include "convert/findcharindex.h"
#include "convert/codetable.h"
#include "convert/legacy/legacyentry.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"
#include "convert/glyphtablesource.h"
#include "platform/codepage.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using glyph::GlyphForm;

constexpr unsigned char kRlm = 0xFE;

// The code page's byte of a character.
using convtables::Cp;

// The code page's bytes of a list of characters.
std::string CpList(std::u32string_view chars) {
  std::string bytes;
  for (const char32_t cp : chars) ConvPut(bytes, Cp(cp));
  return bytes;
}

std::string G(char32_t cp, GlyphForm form = GlyphForm::None) {
  const auto g = glyph::StorageByteOf(cp, form);
  return g ? std::string(1, static_cast<char>(*g)) : std::string();
}

// A letter's connecting glyphs: yeh with hamza is the yeh's and the hamza
// above, as storage text writes it.
std::string Connecting(char32_t cp) {
  if (cp == U'\u0626') return G(U'\u06CC', GlyphForm::Medi) + G(U'\u0654');
  return G(cp, GlyphForm::Medi);
}

std::string Free(char32_t cp, GlyphForm form) {
  const std::string g = G(cp, form);
  return g.empty() ? G(cp, GlyphForm::Isol) : g;
}

// Code 0 ----------------------------------------------------------------

// The letters of its lists, by the code page's characters.
constexpr char32_t kTwelve[] = U"\u067E\u06AF\u06A9\u0628\u062A\u062B\u0633\u0634\u0635\u0636\u0641\u0643";
constexpr char32_t kThirteen[] = U"\u0686\u062C\u062D\u062E\u0633\u0634\u0635\u0636\u0642\u0644\u0645\u0646\u0649";
constexpr char32_t kThree[] = U"\u0626\u0649\u064A";
constexpr char32_t kFour[] = U"\u0639\u063A\u0647";
constexpr char32_t kAlefs[] = U"\u0622\u0623\u0625\u0627";

struct Code0Tables {
  // The letters that take their connecting glyph unless a rule says the
  // join ends there: the table gives it.
  ConvStringTable main{};
  std::string alefGlyphs, lamAlefs, finalAlefs;  // 4: by the table entry of the alef
  std::vector<std::string> lamAlefForms;
  std::string twelve;                             // 12
  std::vector<std::string> twelveFree;            // 12: at the end of a word
  std::string wordEnds;                           // 18 glyphs that end a word
  std::string pairFirst, pairSecond, pairGlyphs;  // X1, X2 and the two glyphs
  std::string four;                               // 3: ain, ghain, heh
  std::string fourMedial, fourInitial, fourFinal;
  unsigned char tehMarbuta = 0;
  std::string tehMarbutaFinal;
  std::string three;  // 3: the yehs before the end of a word
  std::vector<std::string> threeIsolated, threeFinal;
  std::string thirteen;  // 13
  std::vector<std::string> thirteenFree;
};

Code0Tables Build0() {
  const Code1Tables& one = Tables1();
  Code0Tables x;
  for (int b = 1; b < 256; ++b) {
    const unsigned char g = one.main[static_cast<std::size_t>(b)];
    if (g != 0) x.main[static_cast<std::size_t>(b)] = std::string(1, static_cast<char>(g));
  }
  for (const std::u32string_view list :
       {std::u32string_view(kTwelve), std::u32string_view(kThirteen), std::u32string_view(U"\u0626\u064A")}) {
    for (const char32_t cp : list) x.main[Cp(cp)] = Connecting(cp == U'\u064A' ? U'\u06CC' : cp);
  }
  for (const char32_t cp : std::u32string_view(kAlefs)) {
    x.alefGlyphs += x.main[Cp(cp)];
    x.finalAlefs += G(cp, GlyphForm::Fina);
    const auto lamAlef = glyph::StorageByteOf(U'\u0644', GlyphForm::Isol, cp);
    x.lamAlefForms.push_back(lamAlef ? std::string(1, static_cast<char>(*lamAlef))
                                     : Connecting(U'\u0644') + G(cp, GlyphForm::Fina));
  }
  x.twelve = CpList(kTwelve);
  for (const char32_t cp : std::u32string_view(kTwelve)) x.twelveFree.push_back(Free(cp, GlyphForm::Isol));
  for (const char32_t cp : std::u32string_view(U" \t\r\n.,!?:;()\u060C\u061B\u061F\u00AB\u00BB\u200C")) {
    x.wordEnds += cp < 0x80 ? std::string(1, static_cast<char>(cp)) : G(cp);
  }
  // The end of the text (the byte 0 after it) ends a word, as a space does.
  x.main[0] = " ";
  // The prefix ham- of a word: initial heh and connecting meem.
  x.pairFirst = x.main[Cp(U'\u0647')];
  x.pairSecond = x.main[Cp(U'\u0645')];
  x.pairGlyphs = G(U'\u0647', GlyphForm::Init) + Connecting(U'\u0645');
  x.four = CpList(kFour);
  for (const char32_t cp : std::u32string_view(kFour)) {
    x.fourMedial += G(cp, GlyphForm::Medi);
    x.fourInitial += G(cp, GlyphForm::Init);
    x.fourFinal += G(cp, GlyphForm::Fina);
  }
  x.tehMarbuta = Cp(U'\u0629');
  x.tehMarbutaFinal = G(U'\u0629', GlyphForm::Fina);
  x.three = CpList(kThree);
  for (const char32_t cp : std::u32string_view(kThree)) {
    const char32_t letter = cp == U'\u064A' ? U'\u06CC' : cp;
    x.threeIsolated.push_back(Free(letter, GlyphForm::Isol));
    x.threeFinal.push_back(Free(letter, GlyphForm::Fina));
  }
  x.thirteen = CpList(kThirteen);
  for (const char32_t cp : std::u32string_view(kThirteen)) x.thirteenFree.push_back(Free(cp, GlyphForm::Isol));
  return x;
}

const Code0Tables& T0() {
  static const Code0Tables t = Build0();
  return t;
}

int Put(std::string& out, const std::string& glyphs, int result = 1) {
  out += glyphs;
  return result;
}

int Code0(ConvCall& call) {
  const Code1Tables& one = Tables1();
  const Code0Tables& t = T0();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  // The marks are dropped but still skipped when neighbours are tested.
  ConvFinishCarriedRun(s, out, call.state, call.shared, DigitRunKind::WithPunctuation);
  if (ConvInList(one.transparent, c) || c == kRlm) return 1;
  if (const int r = ConvCp1256RunOrBracket(s, out, call.state, call.shared, one, DigitRunKind::WithPunctuation); r >= 0)
    return r;
  const bool after = ConvJoinsPastMarks(one.joinAfter, one.transparent, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(one.joinBefore, one.transparent, [&](int k) { return s.P(k); });
  const std::string& entry = t.main[c];
  const std::string& next = t.main[n1];
  auto in = [](const std::string& list, const std::string& glyphs) {
    return glyphs.size() == 1 && ConvInList(list, static_cast<unsigned char>(glyphs[0]));
  };
  auto at = [](const std::string& list, const std::string& glyphs) {
    return glyphs.size() == 1 ? FindListIndex(list, static_cast<unsigned char>(glyphs[0])) : -1;
  };
  if (c == one.lam) {
    const int k = at(t.alefGlyphs, next);
    if (k >= 0) return Put(out, t.lamAlefForms[static_cast<std::size_t>(k)], 2);
  }
  int k = at(t.alefGlyphs, entry);
  if (k >= 0 && before) return Put(out, std::string(1, t.finalAlefs[static_cast<std::size_t>(k)]));
  // At the end of a word the twelve letters take their free glyph.
  k = FindListIndex(t.twelve, c);
  if (k >= 0 && in(t.wordEnds, next)) return Put(out, t.twelveFree[static_cast<std::size_t>(k)]);
  if (entry == t.pairFirst && next == t.pairSecond && !before && n1 != 0 && !in(t.wordEnds, t.main[s.N(2)])) {
    return Put(out, t.pairGlyphs, 2);
  }
  k = FindListIndex(t.four, c);
  if (k >= 0 && (after || before)) {
    const std::string& forms = after ? (before ? t.fourMedial : t.fourInitial) : t.fourFinal;
    return Put(out, std::string(1, forms[static_cast<std::size_t>(k)]));
  }
  if (c == t.tehMarbuta && before) return Put(out, t.tehMarbutaFinal);
  k = FindListIndex(t.three, c);
  if (k >= 0 && in(t.wordEnds, next)) {
    return Put(out, (before ? t.threeFinal : t.threeIsolated)[static_cast<std::size_t>(k)]);
  }
  k = FindListIndex(t.thirteen, c);
  if (k >= 0 && !after) return Put(out, t.thirteenFree[static_cast<std::size_t>(k)]);
  return Put(out, entry);
}

// Code 2 ----------------------------------------------------------------

struct Code2Tables {
  std::string joinAfter, joinBefore;   // 40, 28: code 1's without keheh
  std::vector<std::string> lamAlefs;   // 8: by alef, unjoined then joined
  std::string four;                    // 27
  std::vector<std::string> fourForms;  // 81: final, medial, initial
  std::string two, twoForms;           // 12
};

Code2Tables Build2() {
  const Code1Tables& one = Tables1();
  const unsigned char keheh = Cp(U'\u06A9');
  Code2Tables x;
  for (const char b : one.joinAfter) {
    if (static_cast<unsigned char>(b) != keheh) x.joinAfter.push_back(b);
  }
  for (const char b : one.joinBefore) {
    if (static_cast<unsigned char>(b) != keheh) x.joinBefore.push_back(b);
  }
  // The lam-alef after a letter that joins it is the same glyph in storage.
  for (const char b : one.alefList.substr(0, 4)) {
    const char32_t alef = platform::Cp1256ToUnicode(static_cast<std::uint8_t>(b));
    const auto lamAlef = glyph::StorageByteOf(U'\u0644', GlyphForm::Isol, alef);
    const std::string form =
        lamAlef ? std::string(1, static_cast<char>(*lamAlef)) : Connecting(U'\u0644') + G(alef, GlyphForm::Fina);
    x.lamAlefs.push_back(form);
    x.lamAlefs.push_back(form);
  }
  const unsigned char tatweel = Cp(U'\u0640');
  for (const char b : x.joinBefore) {
    if (static_cast<unsigned char>(b) == tatweel) continue;
    const char32_t cp = platform::Cp1256ToUnicode(static_cast<std::uint8_t>(b));
    const char32_t letter = cp == U'\u064A' ? U'\u06CC' : cp;
    x.four.push_back(b);
    x.fourForms.push_back(Free(letter, GlyphForm::Fina));
    x.fourForms.push_back(Connecting(letter));
    x.fourForms.push_back(cp == U'\u0626' ? Connecting(letter) : G(letter, GlyphForm::Init));
  }
  for (const char32_t cp :
       std::u32string_view(U"\u0698\u0622\u0623\u0624\u0625\u0627\u0629\u062F\u0630\u0631\u0632\u0648")) {
    ConvPut(x.two, Cp(cp));
    x.twoForms += G(cp, GlyphForm::Fina);
  }
  return x;
}

int Code2(ConvCall& call) {
  static const Code2Tables t = Build2();
  const Code1Tables& one = Tables1();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  if (c == kRlm) return 1;
  const bool after = ConvJoinsPastMarks(t.joinAfter, one.transparent, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(t.joinBefore, one.transparent, [&](int k) { return s.P(k); });
  if (c == one.lam) {
    // P1 itself, without looking past marks.
    const int k = FindListIndex(one.alefList.substr(0, 4), n1);
    if (k >= 0)
      return Put(out, t.lamAlefs[static_cast<std::size_t>(2 * k + (ConvInList(t.joinBefore, s.P(1)) ? 1 : 0))], 2);
  }
  int k = FindListIndex(t.four, c);
  if (k >= 0 && (after || before)) {
    const std::size_t form = after ? (before ? 1 : 2) : 0;
    return Put(out, t.fourForms[3 * static_cast<std::size_t>(k) + form]);
  }
  // A letter that joins only the letter before takes its final form after
  // a letter that joins it.
  k = FindListIndex(t.two, c);
  if (k >= 0 && before) return Put(out, std::string(1, t.twoForms[static_cast<std::size_t>(k)]));
  ConvPut(out, one.main[c]);
  return 1;
}

}  // namespace

void RegisterCpCodes(CodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{0, Code0}, {2, Code2}};
  RegisterEntries(table, kEntries);
}

}  // namespace conv
