#include "convert/legacy/cpimports.h"

#include <string>
#include <vector>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/convdigitrun.h"
#include "convert/findcharindex.h"
#include "convert/codetable.h"
#include "convert/legacy/extroutines.h"
#include "convert/legacy/legacyentry.h"
#include "convert/runtimetables.h"
#include "convert/glyphtablesource.h"
#include "platform/codepage.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using glyph::GlyphForm;

using convtables::Cp;

std::string G(char32_t cp, GlyphForm form = GlyphForm::None) {
  const auto g = glyph::StorageByteOf(cp, form);
  return g ? std::string(1, static_cast<char>(*g)) : std::string();
}

// The letters the lists name, by the code page's characters.
constexpr char32_t kSix[] = U"\u0626\u0639\u063A\u0647\u0649\u064A";          // and heh
constexpr char32_t kSeven[] = U"\u0626\u0639\u063A\u0643\u0647\u0649\u064A";  // heh and kaf
constexpr char32_t kNineteen[] =
    U"\u067E\u0686\u06AF\u06A9\u0628\u062A\u062B\u062C\u062D\u062E\u0633\u0634\u0635\u0636\u0641\u0642\u0644\u0645"
    U"\u0646";
constexpr char32_t kEighteen[] =  // without dad
    U"\u067E\u0686\u06AF\u06A9\u0628\u062A\u062B\u062C\u062D\u062E\u0633\u0634\u0635\u0641\u0642\u0644\u0645\u0646";
constexpr char32_t kTwelve[] = U"\u0644\u0645\u0646\u0628\u062A\u0633\u0634\u0641\u0642\u062D\u062C\u062E";
constexpr char32_t kSixteen[] =
    U"\u0644\u0645\u0646\u0628\u062A\u0633\u0634\u0641\u0642\u062D\u062C\u062E\u067E\u0686\u06AF\u06A9";
// Codes 81 and 85 draw these out with a kashida: the joining letters their
// form lists leave out, and the tatweel.
constexpr char32_t kDrawnOut[] = U"\u067E\u0686\u06AF\u06A9\u062B\u0635\u0636\u0637\u0638\u0643\u0640";
// Before the letters that join only the letter before them, tah and zah.
constexpr char32_t kDrawnBefore[] =
    U"\u0622\u0623\u0624\u0625\u0627\u0629\u062F\u0630\u0631\u0632\u0698\u0648\u0637\u0638";

struct Tables;

// How one code reads code page 1256 text.
struct CodeSpec {
  int code;
  // The first byte of the drop list: the tatweel for the imports, which the
  // exports 53 and 54 write after a letter that joins the next one (they
  // still join across it), the zero width joiner for the others.
  char32_t firstDrop;
  std::size_t drop;  // that byte, the direction marks, (85: the marks,) then
                     // bytes storage text has no glyph for
  BracketHit hit;
  bool mirrorOnHit;         // the scan-hit list mirrors the bracket, as the miss list does
  char32_t leftOutOfJa[2];  // letters of code 1's JA this code leaves out
  char32_t leftOutOfJb[2];
  std::u32string_view four, two;
  bool dropsMarks;            // the marks are in the drop list
  std::size_t combinedMarks;  // marks after the shadda that combine with it; 0: all
  bool fourAlefs;             // the alefs alone take their final form after a join (not teh marbuta)
  bool tabAsBlanks;           // a tab is three blanks
  bool thehJoined;            // theh after a join takes its final form
  // The rules of this code between the joining flags and the forms.
  int (*rules)(const Tables& t, const ConvSite& s, bool before, bool after, std::string& out);
  // How it reads digits: the file types' imports (82, 83) each number on
  // its own, as code 1 and the glyph text read them; 81 and 85 a run of
  // digits and the signs between them.
  DigitRunKind digits;
};

// The lists of one code; every one is part of code 1's or made the same way.
struct Tables {
  ConvStringTable main{};
  std::string drop;
  std::string brackets, hitList, missList;
  std::string ja, jb, tr;
  std::string combinationMarks;  // after the shadda
  std::vector<std::string> combinations;
  std::string k, kForms;               // letters that take their final form after a join
  std::string kEntries;                // 81: the table entries of the alefs
  std::vector<std::string> ligatures;  // lam and alef i
  std::string four;
  std::vector<std::string> fourForms;  // final, medial, initial
  std::string two, twoForms;
  std::string drawnOut, drawnBefore;   // 81, 85
  std::string p;                       // 85: the alef's table entry and final glyph
  std::string fixedA, fixedB, fixedC;  // 85
  unsigned char lam = 0, alef = 0, shadda = 0, theh = 0;
  std::string thehJoined;
};

std::string Without(std::string_view list, const char32_t (&letters)[2]) {
  std::string out;
  for (const char b : list) {
    const char32_t cp = platform::Cp1256ToUnicode(static_cast<std::uint8_t>(b));
    if (cp != letters[0] && cp != letters[1]) out.push_back(b);
  }
  return out;
}

Tables BuildFor(const CodeSpec& spec, foundation::Language language) {
  const Code1Tables& one = Tables1(language);
  Tables x;
  for (std::size_t b = 1; b < 256; ++b) {
    if (one.main[b] != 0) x.main[b] = std::string(1, static_cast<char>(one.main[b]));
  }
  x.lam = one.lam;
  x.alef = one.alef;
  x.shadda = one.shadda;
  x.drop = {static_cast<char>(Cp(spec.firstDrop)), static_cast<char>(Cp(U'\u200E')), static_cast<char>(Cp(U'\u200F'))};
  if (spec.dropsMarks) x.drop += one.transparent;
  for (int b = 0x80; b < 256 && x.drop.size() < spec.drop; ++b) {
    if (one.main[static_cast<std::size_t>(b)] == 0 && !ConvInList(x.drop, static_cast<unsigned char>(b))) {
      x.drop.push_back(static_cast<char>(b));
    }
  }
  x.brackets = one.brackets;
  x.missList = one.mirrored;
  for (std::size_t i = 0; i < one.brackets.size(); ++i) {
    const auto b = static_cast<unsigned char>(one.brackets[i]);
    x.hitList.push_back(spec.mirrorOnHit ? one.mirrored[i] : static_cast<char>(b < 0x80 ? b : one.main[b]));
  }
  x.ja = Without(one.joinAfter, spec.leftOutOfJa);
  x.jb = Without(one.joinBefore, spec.leftOutOfJb);
  x.tr = one.transparent;
  // Shadda and a mark: their combined glyph, or the two glyphs.
  const std::size_t marks = spec.combinedMarks != 0 ? spec.combinedMarks : one.transparent.size();
  for (std::size_t i = 0; i < marks; ++i) {
    const auto m = static_cast<unsigned char>(one.transparent[i]);
    const unsigned char combined = ConvParallelEntry(one.shaddaCombined, static_cast<int>(i));
    x.combinationMarks.push_back(static_cast<char>(m));
    x.combinations.push_back(combined != 0 ? std::string(1, static_cast<char>(combined))
                                           : x.main[x.shadda] + x.main[m]);
  }
  // The alefs (and teh marbuta, whose final glyph storage has too).
  x.k = spec.fourAlefs ? one.alefList.substr(0, 4) : std::string(one.alefList);
  x.kForms = spec.fourAlefs ? one.finalAlefs.substr(0, 4) : std::string(one.finalAlefs);
  for (const char b : x.k) x.kEntries += x.main[static_cast<unsigned char>(b)];
  for (const char b : one.alefList.substr(0, 4)) {
    const char32_t alef = platform::Cp1256ToUnicode(static_cast<std::uint8_t>(b));
    const auto lamAlef = glyph::StorageByteOf(U'\u0644', GlyphForm::Isol, alef);
    x.ligatures.push_back(lamAlef ? std::string(1, static_cast<char>(*lamAlef))
                                  : G(U'\u0644', GlyphForm::Medi) + G(alef, GlyphForm::Fina));
  }
  for (const char32_t cp : spec.four) {
    const int k = FindListIndex(one.fourFormList, Cp(cp));
    x.four.push_back(static_cast<char>(Cp(cp)));
    for (std::size_t f = 0; f < 3; ++f) x.fourForms.push_back(one.fourForms[3 * static_cast<std::size_t>(k) + f]);
  }
  for (const char32_t cp : spec.two) {
    const int k = FindListIndex(one.twoFormList, Cp(cp));
    x.two.push_back(static_cast<char>(Cp(cp)));
    x.twoForms.push_back(static_cast<char>(ConvParallelEntry(one.connectingForms, k)));
  }
  for (const char32_t cp : std::u32string_view(kDrawnOut)) x.drawnOut.push_back(static_cast<char>(Cp(cp)));
  for (const char32_t cp : std::u32string_view(kDrawnBefore)) x.drawnBefore += x.main[Cp(cp)];
  // 85: alef with fathatan that no letter joins keeps the mark; lam and
  // the alef are the lam-alef; the alef after a join its final glyph.
  x.p = x.main[x.alef] + G(U'\u0627', GlyphForm::Fina);
  x.fixedA = x.main[x.alef] + x.main[Cp(U'\u064B')];
  x.fixedB = x.ligatures[3];
  x.fixedC = G(U'\u0627', GlyphForm::Fina);
  x.theh = Cp(U'\u062B');
  x.thehJoined = G(U'\u062B', GlyphForm::Fina);
  return x;
}

// A code's tables for each language its option word names: code page 1256
// has one yeh and one kaf, read as the Persian or the Arabic letters.
struct ByLanguage {
  Tables persian, arabic;
  const Tables& Of(int option) const { return LanguageOf(option) == foundation::Language::Arabic ? arabic : persian; }
};

ByLanguage Build(const CodeSpec& spec) {
  return {BuildFor(spec, foundation::Language::Persian), BuildFor(spec, foundation::Language::Arabic)};
}

int Put(std::string& out, const std::string& glyphs, int result = 1) {
  out += glyphs;
  return result;
}

// One glyph of a list of single glyphs.
int PutEntry(std::string& out, std::string_view list, int k) {
  ConvPut(out, ConvParallelEntry(list, k));
  return 1;
}

bool EntryIn(const std::string& list, const std::string& entry) {
  return entry.size() == 1 && ConvInList(list, static_cast<unsigned char>(entry[0]));
}

int EntryIndex(const std::string& list, const std::string& entry) {
  return entry.size() == 1 ? FindListIndex(list, static_cast<unsigned char>(entry[0])) : -1;
}

// Shadda and a mark of the combination list: one glyph, result 2.
int Combination(const Tables& t, const ConvSite& s, std::string& out) {
  if (s.C() != t.shadda) return 0;
  const int i = FindListIndex(t.combinationMarks, s.N(1));
  return i >= 0 ? Put(out, t.combinations[static_cast<std::size_t>(i)], 2) : 0;
}

// A letter of K after a letter that joins it: its final form.
int JoinedK(const Tables& t, unsigned char c, bool before, std::string& out) {
  const int i = FindListIndex(t.k, c);
  return i >= 0 && before ? PutEntry(out, t.kForms, i) : 0;
}

// The rules of code 83 between the flags and the forms.
int Rules83(const Tables& t, const ConvSite& s, bool before, bool, std::string& out) {
  const unsigned char c = s.C(), n1 = s.N(1);
  if (c == 0xE1 && n1 == 0xC7) return Put(out, t.ligatures[3], 2);
  if (const int r = Combination(t, s, out)) return r;
  return JoinedK(t, c, before, out);
}

// Code 82: the lam-alef of any alef. The code page's lam leads it: the
// layout of file type 4099 is the code page's.
int Rules82(const Tables& t, const ConvSite& s, bool before, bool, std::string& out) {
  const unsigned char c = s.C(), n1 = s.N(1);
  if (const int r = Combination(t, s, out)) return r;
  if (c == t.lam) {
    const int i = FindListIndex(t.k, n1);
    if (i >= 0 && i < 4) return Put(out, t.ligatures[static_cast<std::size_t>(i)], 2);
  }
  return JoinedK(t, c, before, out);
}

int Rules81(const Tables& t, const ConvSite& s, bool before, bool, std::string& out) {
  const unsigned char c = s.C(), n1 = s.N(1);
  if (c == t.lam) {
    const int i = EntryIndex(t.kEntries, t.main[n1]);
    if (i >= 0) return Put(out, t.ligatures[static_cast<std::size_t>(i)], 2);
  }
  int i = EntryIndex(t.kEntries, t.main[c]);
  if (i >= 0 && before) return PutEntry(out, t.kForms, i);
  i = FindListIndex(t.drawnOut, c);
  if (i >= 0 && EntryIn(t.drawnBefore, t.main[n1])) return Put(out, t.main[c] + G(U'\u0640'));
  return 0;
}

int Rules85(const Tables& t, const ConvSite& s, bool before, bool after, std::string& out) {
  const unsigned char c = s.C(), n1 = s.N(1);
  if (n1 == 0xF0 && t.main[c] == t.main[t.alef] && !before) return Put(out, t.fixedA, 2);
  if (c == t.lam) {
    if (EntryIn(t.p, t.main[n1])) return Put(out, t.fixedB, 2);
    if (ConvInList(t.tr, n1) && EntryIn(t.p, t.main[s.N(2)])) return Put(out, t.fixedB, 3);
  }
  if (EntryIn(t.p, t.main[c]) && before) return Put(out, t.fixedC);
  const int i = FindListIndex(t.drawnOut, c);
  if (i >= 0 && !after) return Put(out, t.main[c] + G(U'\u0640'));
  return 0;
}

int Convert(ConvCall& call) {
  const auto& [spec, both] = call.TablesAs<FamilyCode<CodeSpec, ByLanguage>>();
  const Tables& t = both.Of(call.option);
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  std::string& out = call.out;
  ConvFinishCarriedRun(s, out, call.state, call.shared, spec.digits);
  if (ConvInList(t.drop, c)) return 1;
  if (const int run = ConvDigitRunStep(s, out, call.state, call.shared, spec.digits); run >= 0) return run;
  if (c >= 0x80 || c < 0x20) *call.state = 0;
  const int bracket = FindListIndex(t.brackets, c);
  if (bracket >= 0) {
    const bool hit = ConvBracketScan(s, bracket % 2 == 0, spec.hit, call.shared);
    return PutEntry(out, hit ? t.hitList : t.missList, bracket);
  }
  const bool after = ConvJoinsPastMarks(t.ja, t.tr, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(t.jb, t.tr, [&](int k) { return s.P(k); });
  if (c == '\t' && spec.tabAsBlanks) return Put(out, "   ");
  if (ConvEndLoneCr(call)) return 1;
  if (const int r = spec.rules(t, s, before, after, out); r > 0) return r;
  int k = FindListIndex(t.four, c);
  if (k >= 0 && (after || before)) {
    const std::size_t form = after ? (before ? 1 : 2) : 0;
    return Put(out, t.fourForms[3 * static_cast<std::size_t>(k) + form]);
  }
  if (spec.thehJoined && c == t.theh && before) return Put(out, t.thehJoined);
  k = FindListIndex(t.two, c);
  if (k >= 0 && after) return PutEntry(out, t.twoForms, k);
  return Put(out, t.main[c]);
}

const CodeSpec kSpecs[] = {
    {83,
     U'\u0640',
     3,
     BracketHit::DigitBeforeLetter,
     true,
     {0, 0},
     {0, 0},
     kSeven,
     kNineteen,
     false,
     0,
     false,
     true,
     false,
     Rules83,
     DigitRunKind::CodePageNumber},
    // Alef with hamza below begins words (after lam the ligature takes it);
    // alef maksura ends them, and keheh is the letter code 2 leaves out too.
    {82,
     U'\u0640',
     13,
     BracketHit::Letter,
     true,
     {U'\u0625', 0},
     {U'\u06A9', U'\u0649'},
     kSeven,
     kEighteen,
     false,
     6,
     false,
     true,
     false,
     Rules82,
     DigitRunKind::CodePageNumber},
    {81,
     U'\u200D',
     12,
     BracketHit::LetterOrDigit,
     false,
     {U'\u0640', 0},
     {U'\u0640', U'\u0649'},
     kSix,
     kTwelve,
     false,
     0,
     true,
     false,
     true,
     Rules81,
     DigitRunKind::WithPunctuation},
    {85,
     U'\u200D',
     27,
     BracketHit::LetterOrDigit,
     false,
     {U'\u0640', U'\u0698'},
     {U'\u0640', U'\u0649'},
     kSix,
     kSixteen,
     true,
     0,
     false,
     false,
     true,
     Rules85,
     DigitRunKind::WithPunctuation},
};

}  // namespace

void RegisterCpImports(CodeTable& table) { RegisterFamily(table, kSpecs, Build, Convert); }

}  // namespace conv
