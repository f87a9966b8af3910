// The exports into code page 1256 with rules of their own: 53 (file type
// 4099), 54 (4109) and 39 (no file type). Their main table is the code
// page's (code 38's); the lists are ours (docs/legacy-encodings.md).

#include "convert/convbytes.h"
#include "convert/convdigitrun.h"
#include "convert/convjoiner.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/exportlists.h"
#include "convert/legacy/extroutines.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::Storage;
using glyph::GlyphForm;

constexpr unsigned char kParagraphMark = 0xB1;
constexpr unsigned char kTypedFullStop = 0xDD;

using convtables::Cp;

int LineEnd(std::string& out) {
  out += "\r\n";
  return 1;
}

struct CpLayout {
  ConvStringTable main = Tables38().main;
  std::string brackets;                                           // 10, a storage bracket and its partner
  std::string latinSide, persianSide;                             // 10 each
  std::string drop = std::string("\x19\x1D", 2);                  // caption separator, wildcard
  std::string swap = std::string("\x01\x02\x03\x04\x05\x06", 6);  // the vowels
  unsigned char swapPartner = static_cast<unsigned char>(Storage(U'\u0651', GlyphForm::None));
  std::string split = ExpLamAlefGlyphs(), splitSecond;  // 7 each
  unsigned char prefixed = kTypedFullStop;
  unsigned char prefix = Cp(U'\u200F');  // right-to-left mark
  unsigned char joiner = Cp(U'\u0640');  // kashida
};

CpLayout MakeCpLayout() {
  CpLayout t;
  // Storage text keeps every bracket outside a Latin run as it is drawn in
  // right-to-left text, and the imports turn every one round: both sides
  // write the other bracket of the pair, as code 38 does.
  t.brackets = "()<>[]{}";
  Add(t.brackets, Storage(U'\u00AB', GlyphForm::None));
  Add(t.brackets, Storage(U'\u00BB', GlyphForm::None));
  for (const char b : t.brackets) {
    const std::string& turned = t.main[static_cast<unsigned char>(b)];
    t.latinSide += turned;
    t.persianSide += turned;
  }
  for (const char g : t.split) {
    std::string& letters = t.main[static_cast<unsigned char>(g)];
    t.splitSecond += letters.substr(1, 1);
    letters.resize(1);
  }
  return t;
}

const CpLayout& Layout() {
  static const CpLayout t = MakeCpLayout();
  return t;
}

// 53 and 54 differ only in where the drop list is tested.
int CpLayoutExport(ConvCall& call, bool dropFirst) {
  const CpLayout& t = Layout();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  // A number goes out in reading order, each on its own as code 38 writes
  // it, through the table (the Arabic decimal and thousands signs of a
  // number become '.' and ',').
  const std::size_t before = out.size();
  ConvFinishCarriedRun(s, out, call.state, call.shared, DigitRunKind::Number);
  ConvMapGlyphsFrom(out, before, t.main);
  if (dropFirst && ConvInList(t.drop, c)) return 1;
  if (const int run = ConvDigitRunStep(s, out, call.state, call.shared, DigitRunKind::Number); run >= 0) {
    ConvMapGlyphsFrom(out, before, t.main);
    return run;
  }
  // A Latin word reads the typed full stop as its '.': the digits after it
  // are the word's too.
  if (*call.state != 0 && (c >= 0x80 || c < 0x1E) && !ConvIsTypedFullStop(c)) *call.state = 0;
  const int b = FindListIndex(t.brackets, c);
  if (b >= 0) {
    const bool latin = ConvBracketScan(s, b % 2 == 1, BracketHit::LetterOrDigit, call.shared, true);
    const std::string& side = latin ? t.latinSide : t.persianSide;
    ConvPut(out, ConvParallelEntry(side, b));
    return 1;
  }
  if (c == kParagraphMark) return LineEnd(out);
  if (!dropFirst && ConvInList(t.drop, c)) return 1;
  if (ConvInList(t.swap, c) && n1 == t.swapPartner) {
    out += t.main[n1];
    out += t.main[c];
    return 2;
  }
  const int k = FindListIndex(t.split, c);
  if (k >= 0) {
    out += t.main[c];
    ConvPut(out, ConvParallelEntry(t.splitSecond, k));
    return 1;
  }
  // Yeh with hamza inside a word (the connecting yeh and the hamza above):
  // the code page's letter, joined to a glyph after it as the yeh would be.
  const Code38Tables& cp = Tables38();
  const int composed = FindListIndex(cp.composedBases, c);
  if (composed >= 0 && static_cast<unsigned char>(cp.composedMarks[static_cast<std::size_t>(composed)]) == n1) {
    out += cp.composed[static_cast<std::size_t>(composed)];
    if (s.N(2) >= 0x80) ConvPut(out, t.joiner);
    return 2;
  }
  if (ConvInList(ExpCpJoining(), c)) {
    // Only a glyph after it needs the joiner; the end of the text is below 0x80.
    const bool mark = ConvInList(ExpCpMarks(), n1);
    if (n1 >= 0x80 || (mark && s.N(2) >= 0x80)) {
      out += t.main[c];
      if (mark) out += t.main[n1];
      ConvPut(out, t.joiner);
      return mark ? 2 : 1;
    }
  }
  // Inside a Latin word the typed full stop is the word's own.
  const bool insideWord =
      *call.state != 0 && ((n1 >= 'A' && n1 <= 'Z') || (n1 >= 'a' && n1 <= 'z') || (n1 >= '0' && n1 <= '9'));
  if (c == t.prefixed && !insideWord) ConvPut(out, t.prefix);
  out += t.main[c];
  return 1;
}

}  // namespace

int ConvExpChar53(ConvCall& call) { return CpLayoutExport(call, false); }
int ConvExpChar54(ConvCall& call) { return CpLayoutExport(call, true); }

namespace {

struct Tables39 {
  const ConvStringTable& main = Tables38().main;
  // With the option word 0 the Persian letters are written as the Arabic
  // letters nearest them (11): keheh and gaf as kaf, peh as beh, tcheh as
  // jeem, jeh as zain, the free yeh as the Arabic yeh.
  std::string substitution, substituted;
  // The connecting keheh and gaf keep their join with the kashida after them.
  std::string suffixed;
  unsigned char substitutionSuffix = Cp(U'\u0640');
  // Lead A (the lam-alef) and lead B (lam before a final alef) are written
  // as the lam and the alef: the second byte is the alef with madda when B's
  // second partner follows, else the plain alef.
  unsigned char leadA = static_cast<unsigned char>(ExpLamAlef(U'\u0627', GlyphForm::Isol));
  unsigned char leadB = static_cast<unsigned char>(Storage(U'\u0644', GlyphForm::Medi));
  std::string pairB;  // 2
  unsigned char ligatureLead = Cp(U'\u0644');
  unsigned char secondPlain = Cp(U'\u0627'), secondMadda = Cp(U'\u0622');
  // B before a final alef with madda, hamza or hamza below (3), which the
  // separator list keeps from the joiner: the ligature glyph of the pair.
  std::string partnersB, ligaturesB;
  // The guillemets, and the typed full stop, keep to the right-to-left text
  // with a right-to-left mark after them.
  std::string suffixList;  // 2
  unsigned char suffixCode = kTypedFullStop;
  unsigned char firstSuffix = Cp(U'\u200F'), secondSuffix = Cp(U'\u200F');
  unsigned char joiner = Cp(U'\u0640');
};

Tables39 MakeTables39() {
  Tables39 t;
  const std::pair<char32_t, char32_t> letters[] = {{U'\u06A9', U'\u0643'}, {U'\u06AF', U'\u0643'},
                                                   {U'\u067E', U'\u0628'}, {U'\u0686', U'\u062C'},
                                                   {U'\u0698', U'\u0632'}, {U'\u06CC', U'\u064A'}};
  for (const auto& [persian, arabic] : letters) {
    for (const GlyphForm form : {GlyphForm::Medi, GlyphForm::Isol, GlyphForm::Fina}) {
      const int g = Storage(persian, form);
      // The connecting yeh is the Arabic yeh's too; the free forms of the
      // others are one glyph.
      if (g == 0 || t.substitution.find(static_cast<char>(g)) != std::string::npos) continue;
      if (persian == U'\u06CC' && form == GlyphForm::Medi) continue;
      Add(t.substitution, g);
      Add(t.substituted, Cp(arabic));
    }
  }
  Add(t.suffixed, Storage(U'\u06A9', GlyphForm::Medi));
  Add(t.suffixed, Storage(U'\u06AF', GlyphForm::Medi));
  for (const char32_t alef : {U'\u0627', U'\u0622'}) Add(t.pairB, Storage(alef, GlyphForm::Fina));
  for (const char32_t alef : {U'\u0622', U'\u0623', U'\u0625'}) {
    Add(t.partnersB, Storage(alef, GlyphForm::Fina));
    Add(t.ligaturesB, ExpLamAlef(alef, GlyphForm::Fina));
  }
  for (const char32_t g : {U'\u00AB', U'\u00BB'}) Add(t.suffixList, Storage(g, GlyphForm::None));
  return t;
}

}  // namespace

int ConvExpChar39(ConvCall& call) {
  static const Tables39 t = MakeTables39();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  if (c == kParagraphMark) return LineEnd(out);
  const int k = call.option == 0 ? FindListIndex(t.substitution, c) : -1;
  if (k >= 0) {
    ConvPut(out, ConvParallelEntry(t.substituted, k));
    if (ConvInList(t.suffixed, c)) ConvPut(out, t.substitutionSuffix);
    return 1;
  }
  const bool pairB = c == t.leadB && ConvInList(t.pairB, n1);
  if (call.option == 0 && (c == t.leadA || pairB)) {
    ConvPut(out, t.ligatureLead);
    ConvPut(out, pairB && n1 == static_cast<unsigned char>(t.pairB[1]) ? t.secondMadda : t.secondPlain);
    return pairB ? 2 : 1;
  }
  const ConvJoin join = ConvJoinerAfter(s, ExpCpJoining(), ExpCpMarks(), ExpCpSeparators());
  if (join != ConvJoin::None) {
    out += t.main[c];
    if (join == ConvJoin::OverMark) out += t.main[n1];
    ConvPut(out, t.joiner);
    return join == ConvJoin::OverMark ? 2 : 1;
  }
  if (ConvInList(t.suffixList, c)) {
    out += t.main[c];
    ConvPut(out, t.firstSuffix);
    return 1;
  }
  if (c == t.suffixCode) {
    out += t.main[c];
    ConvPut(out, t.secondSuffix);
    return 1;
  }
  const int j = c == t.leadB ? FindListIndex(t.partnersB, n1) : -1;
  if (j >= 0) {
    out += t.main[ConvParallelEntry(t.ligaturesB, j)];
    return 2;
  }
  out += t.main[c];
  return 1;
}

}  // namespace conv
