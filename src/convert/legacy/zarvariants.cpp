// The document variants of the Zarnegar imports that no file type names
// (codes 87, 88, 89, 91, 92, 93). They read the codes of a document's
// Persian fonts (zartables.h) as code 90 does, each with rules and lists of
// its own: signs after a letter (the hamza sign 0xD0, the filler 0xE4, the
// two dots 0x8B, the hamza mark 0xC7, the marks), the lam leads 0xBF and
// 0xC0, and glyphs some of these fonts draw with a kashida after them.

#include "convert/legacy/zarvariants.h"

#include <algorithm>
#include <array>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/codetable.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/zarimport.h"
#include "convert/legacy/zartables.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::Storage;
using glyph::GlyphForm;
using D = ZarDocTables;

constexpr unsigned char kAlefCode = 'A', kYehCode = 'B';
constexpr unsigned char kWawIsolated = 0xB0, kWawFinal = 0xB1;

struct Lists {
  const D& d = ZarDocLayout();
  int Code(int glyph) const { return d.toDoc[static_cast<std::size_t>(glyph)]; }
  int Joined(int glyph) const {  // the code a two-form glyph takes after a joining glyph
    const std::size_t i = d.twoForms.find(static_cast<char>(glyph));
    return i == std::string::npos ? 0 : static_cast<unsigned char>(d.twoFormCodes[i]);
  }
  // Codes 87, 91, 93 drop what code 90 drops and the hamza mark; codes 89
  // and 92 the marks as well (their fonts draw none); code 88 all codes
  // from 0xD0 up and these.
  std::string drop8 = d.drop + std::string(1, static_cast<char>(D::kHamzaMark));
  std::string drop10 = drop8 + d.spare.substr(0, 2);
  std::string drop24 = d.drop + d.markCodes;
  std::string drop88 = std::string("\x7F\x8B\xC7", 3);
  // Code 87.
  std::string ligatures = std::string() + static_cast<char>(ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0622')) +
                          static_cast<char>(ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0623')) +
                          static_cast<char>(ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0625'));
  std::string ligaturesJoined = std::string() + static_cast<char>(ZarGlyph(U'\u0644', GlyphForm::Fina, U'\u0622')) +
                                static_cast<char>(ZarGlyph(U'\u0644', GlyphForm::Fina, U'\u0623')) +
                                static_cast<char>(ZarGlyph(U'\u0644', GlyphForm::Fina, U'\u0625'));
  std::string signedLetters;              // B (4): yeh and alef
  std::string hamzaSigned, fillerSigned;  //   with the hamza sign, with the filler
  std::string extended;                   // glyphs drawn with a kashida after them
  unsigned char kashida = static_cast<unsigned char>(ZarGlyph(U'\u0640', GlyphForm::None));
  // Code 89.
  std::string leads89 = "\xBF\xC0";         // A (2)
  std::string partners89, partnerGlyphs89;  //   partners (2)
  std::string alefSigns89, alefSigned89;    // B (3): after the alef code
  std::string split24, splitGlyphs24;
  // Code 91.
  std::string rightIsolated, rightFinal;  // A (12)
  std::string afterInitial;               //   previous bytes (21)
  std::string dualIsolated, dualFinal;    // B (2)
  std::string afterJoining;               //   previous bytes (42)
  std::string split13, splitGlyphs13;
  // Code 93.
  std::string skip93;                    // Q (2)
  std::string signed93, signed93Glyphs;  // B (8): with the hamza above
  std::string yeh93;                     // A (2): yeh isolated and final
  std::array<unsigned char, 2> hamzaYeh93{}, dotless93{};

  Lists() {
    const int yehIsol = ZarGlyph(U'\u06CC'), yehFina = ZarGlyph(U'\u06CC', GlyphForm::Fina);
    const int alefIsol = ZarGlyph(U'\u0627'), alefFina = ZarGlyph(U'\u0627', GlyphForm::Fina);
    for (int g : {yehIsol, yehFina, alefIsol, alefFina}) Add(signedLetters, Code(g));
    for (int g : {ZarGlyph(U'\u0626'), ZarGlyph(U'\u0626', GlyphForm::Fina), ZarGlyph(U'\u0623'),
                  ZarGlyph(U'\u0623', GlyphForm::Fina)})
      Add(hamzaSigned, g);
    for (int g : {ZarGlyph(U'\u0649'), ZarGlyph(U'\u0649', GlyphForm::Fina), ZarGlyph(U'\u0622'),
                  ZarGlyph(U'\u0622', GlyphForm::Fina)})
      Add(fillerSigned, g);
    // The connecting glyphs of eleven letters with a kashida after them.
    for (char32_t cp : {U'\u0633', U'\u0634', U'\u0635', U'\u0636', U'\u0641', U'\u0642', U'\u06A9', U'\u06AF',
                        U'\u0644', U'\u0628', U'\u062A'}) {
      Add(extended, ZarGlyph(cp, GlyphForm::Init));
    }
    Add(partners89, Code(alefFina));
    Add(partners89, Code(ZarGlyph(U'\u0622', GlyphForm::Fina)));
    Add(partnerGlyphs89, ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0627'));
    Add(partnerGlyphs89, ZarGlyph(U'\u0644', GlyphForm::Fina, U'\u0622'));
    for (int z : {static_cast<int>(D::kHamzaSign), Code(0x0E), Code(0x12)}) Add(alefSigns89, z);
    for (int g : {ZarGlyph(U'\u0623'), ZarGlyph(U'\u0622'), ZarGlyph(U'\u0625')}) Add(alefSigned89, g);
    // Code 89: the codes of a glyph and the hamza above, and the initial
    // and medial codes of ten letters, drawn with a kashida.
    for (std::size_t i = 0; i < d.listF.size(); ++i) {
      split24.push_back(d.listF[i]);
      Add(splitGlyphs24, d.fSecond);
    }
    for (char32_t cp : {U'\u0628', U'\u067E', U'\u062A', U'\u062B', U'\u062C', U'\u0686', U'\u062D', U'\u062E',
                        U'\u0633', U'\u0634'}) {
      const int conn = ZarGlyph(cp, GlyphForm::Init);
      for (int z : {Code(conn), Joined(conn)}) {
        Add(split24, z);
        Add(splitGlyphs24, kashida);
      }
    }
    split13 = split24.substr(0, 13);
    splitGlyphs13 = splitGlyphs24.substr(0, 13);
    // Code 91: an isolated code after a connecting code is read in its
    // final form.
    for (char32_t cp : {U'\u0622', U'\u0627', U'\u0623', U'\u0625', U'\u0629', U'\u062F', U'\u0630', U'\u0631',
                        U'\u0632', U'\u0698', U'\u0624', U'\u0648'}) {
      Add(rightIsolated, Code(ZarGlyph(cp)));
      Add(rightFinal, ZarGlyph(cp, GlyphForm::Fina));
    }
    for (char32_t cp : kJoiners91) {
      const int conn = ZarGlyph(cp, GlyphForm::Init);
      Add(afterInitial, Code(conn));
      Add(afterJoining, Code(conn));
      Add(afterJoining, Joined(conn) ? Joined(conn) : Code(ZarGlyph(cp, GlyphForm::Medi)));
    }
    for (char32_t cp : {U'\u06CC', U'\u0647'}) {
      Add(dualIsolated, Code(ZarGlyph(cp)));
      Add(dualFinal, ZarGlyph(cp, GlyphForm::Fina));
    }
    // Code 93.
    Add(skip93, Code(kashida));
    Add(skip93, Code(ZarGlyph(U'\u200C', GlyphForm::None)));
    Add(yeh93, Code(yehIsol));
    Add(yeh93, Code(yehFina));
    hamzaYeh93 = {static_cast<unsigned char>(ZarGlyph(U'\u0626')),
                  static_cast<unsigned char>(ZarGlyph(U'\u0626', GlyphForm::Fina))};
    dotless93 = {static_cast<unsigned char>(ZarGlyph(U'\u0649')),
                 static_cast<unsigned char>(ZarGlyph(U'\u0649', GlyphForm::Fina))};
    const struct {
      int code;
      int glyph;
    } hamzas[] = {{Code(yehIsol), ZarGlyph(U'\u0626')},
                  {Code(yehFina), ZarGlyph(U'\u0626', GlyphForm::Fina)},
                  {kWawIsolated, ZarGlyph(U'\u0624')},
                  {kWawFinal, ZarGlyph(U'\u0624', GlyphForm::Fina)},
                  {Code(alefIsol), ZarGlyph(U'\u0623')},
                  {Code(alefFina), ZarGlyph(U'\u0623', GlyphForm::Fina)},
                  {Code(ZarGlyph(U'\u0622')), ZarGlyph(U'\u0623')},
                  {Code(ZarGlyph(U'\u0622', GlyphForm::Fina)), ZarGlyph(U'\u0623', GlyphForm::Fina)}};
    for (const auto& h : hamzas) {
      Add(signed93, h.code);
      Add(signed93Glyphs, h.glyph);
    }
  }
  // The letters whose connecting codes code 91 reads before a final form:
  // the two-form letters, yeh and heh.
  static constexpr char32_t kJoiners91[] = {U'\u0628', U'\u067E', U'\u062A', U'\u062B', U'\u062C', U'\u0686',
                                            U'\u062D', U'\u062E', U'\u0633', U'\u0634', U'\u0635', U'\u0636',
                                            U'\u0641', U'\u0642', U'\u06A9', U'\u06AF', U'\u0644', U'\u0645',
                                            U'\u0646', U'\u06CC', U'\u0647'};
};

const Lists& L() {
  static const Lists l;
  return l;
}

bool Mark(unsigned char c) { return c >= 0xD2 && c <= 0xE0; }
bool EndsRun(unsigned char c) { return c == 0x13 || c == 0x1A; }

enum class SymbolStep { AfterD3, First, Last };

// D1 (with the code's drop list), D2, D3, and D4 and D5 in the code's
// order. Returns -1 when no step wrote.
int Common(ConvCall& call, std::string_view drop, bool dropHigh, ZarSymbols symbols, SymbolStep order) {
  const unsigned char c = call.site.C();
  const bool sym = call.shared.symbolFontFlag != 0;
  if (order == SymbolStep::First && sym && ZarSymbol(c, call.out, symbols)) return 1;
  if (ConvInList(drop, c) || (c < 0x20 && !EndsRun(c)) || (dropHigh && c >= 0xD0)) return 1;
  const int latin = ZarCollectLatin(call, EndsRun(c));
  if (latin >= 0) return latin;
  if (order == SymbolStep::AfterD3 && sym && ZarSymbol(c, call.out, symbols)) return 1;
  if (EndsRun(c)) {
    call.out += "\r\n";
    return 1;
  }
  if (order == SymbolStep::Last && sym && ZarSymbol(c, call.out, symbols)) return 1;
  return -1;
}

int Table(ConvCall& call) { return ConvPutEntry(call.out, L().d.fromDoc[call.site.C()]); }

int Allah(std::string& out, bool withShadda) {
  const D& d = L().d;
  ConvPut(out, d.expansion[0]);
  ConvPut(out, d.expansion[1]);
  if (withShadda) ConvPut(out, d.expansion[2]);
  ConvPut(out, d.expansion[3]);
  return 1;
}

// A sign after a letter code: the letter's glyph with the sign.
int Signed(ConvCall& call, std::string_view letters, unsigned char sign, std::string_view glyphs) {
  const int i = FindListIndex(letters, call.site.C());
  if (i < 0 || call.site.N(1) != sign) return -1;
  return ConvPutEntry(call.out, ConvParallelEntry(glyphs, i), 2);
}

}  // namespace

int ConvImpZarDocChar87(ConvCall& call) {
  const Lists& l = L();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2), n3 = s.N(3);
  const int common = Common(call, l.drop10, false, ZarSymbols::Phrases, SymbolStep::AfterD3);
  if (common >= 0) return common;
  // 1: lead, mark, filler and an alef: the ligature, then the mark.
  if ((c == 0xBF || c == 0xC0) && Mark(n1) && n2 == D::kFiller) {
    const int j = FindListIndex(l.d.partnerL, n3);
    if (j >= 0) {
      ConvPutEntry(call.out, ConvParallelEntry(l.ligatures, j));
      return ConvPutEntry(call.out, l.d.fromDoc[n1], 4);
    }
  }
  // 2: the two dots (A); 3, 4: yeh and alef with the hamza sign or the
  // filler (B); 5: the hamza mark (E).
  int r = Signed(call, l.d.listH, D::kTwoDots, l.d.listHGlyphs);
  if (r < 0) r = Signed(call, l.signedLetters, D::kHamzaSign, l.hamzaSigned);
  if (r < 0) r = Signed(call, l.signedLetters, D::kFiller, l.fillerSigned);
  if (r < 0) r = Signed(call, l.d.listW, D::kHamzaMark, l.d.listWGlyphs);
  if (r >= 0) return r;
  // 6: glyphs drawn with a kashida, by their table entry.
  const unsigned char entry = l.d.fromDoc[c];
  if (ConvInList(l.extended, entry)) {
    ConvPut(call.out, entry);
    return ConvPutEntry(call.out, l.kashida);
  }
  if (c == D::kAllah) return Allah(call.out, true);
  return Table(call);
}

int ConvImpZarDocChar88(ConvCall& call) {
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int common = Common(call, L().drop88, true, ZarSymbols::Phrases, SymbolStep::AfterD3);
  if (common >= 0) return common;
  // 1: alef and the hamza sign (the sign is dropped by the next call).
  if (c == kAlefCode && n1 == D::kHamzaSign)
    return ConvPutEntry(call.out, static_cast<unsigned char>(ZarGlyph(U'\u0623')));
  if (c == D::kAllah) return Allah(call.out, false);
  return Table(call);
}

int ConvImpZarDocChar89(ConvCall& call) {
  const Lists& l = L();
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int common = Common(call, l.drop24, false, ZarSymbols::Phrases, SymbolStep::AfterD3);
  if (common >= 0) return common;
  // 1: waw and the hamza mark.
  if ((c == kWawIsolated || c == kWawFinal) && n1 == D::kHamzaMark) {
    return ConvPutEntry(call.out, static_cast<unsigned char>(ZarGlyph(U'\u0624')), 2);
  }
  // 2: codes of two glyphs.
  const int split = FindListIndex(l.split24, c);
  if (split >= 0) {
    ConvPut(call.out, l.d.fromDoc[c]);
    return ConvPutEntry(call.out, ConvParallelEntry(l.splitGlyphs24, split));
  }
  // 3: a lam lead and its alef, as one ligature.
  if (ConvInList(l.leads89, c)) {
    const int j = FindListIndex(l.partners89, n1);
    if (j >= 0) return ConvPutEntry(call.out, ConvParallelEntry(l.partnerGlyphs89, j), 2);
  }
  // 4: alef and a sign; 5: the hamza mark.
  if (c == kAlefCode) {
    const int j = FindListIndex(l.alefSigns89, n1);
    if (j >= 0) return ConvPutEntry(call.out, ConvParallelEntry(l.alefSigned89, j), 2);
  }
  const int e = Signed(call, l.d.listW, D::kHamzaMark, l.d.listWGlyphs);
  if (e >= 0) return e;
  if (c == D::kAllah) return Allah(call.out, false);
  return Table(call);
}

int ConvImpZarDocChar91(ConvCall& call) {
  const Lists& l = L();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1);
  const int common = Common(call, l.drop8, false, ZarSymbols::Glyphs, SymbolStep::Last);
  if (common >= 0) return common;
  // 1, 2: an isolated code after a connecting one: the final form.
  const int a = FindListIndex(l.rightIsolated, c);
  if (a >= 0 && s.Pos() > 0 && ConvInList(l.afterInitial, p1))
    return ConvPutEntry(call.out, ConvParallelEntry(l.rightFinal, a));
  const int b = FindListIndex(l.dualIsolated, c);
  if (b >= 0 && s.Pos() > 0 && ConvInList(l.afterJoining, p1))
    return ConvPutEntry(call.out, ConvParallelEntry(l.dualFinal, b));
  // 3: codes of two glyphs.
  const int split = FindListIndex(l.split13, c);
  if (split >= 0) {
    ConvPut(call.out, l.d.fromDoc[c]);
    return ConvPutEntry(call.out, ConvParallelEntry(l.splitGlyphs13, split));
  }
  // 4: the hamza mark.
  const int e = Signed(call, l.d.listW, D::kHamzaMark, l.d.listWGlyphs);
  if (e >= 0) return e;
  return Table(call);
}

int ConvImpZarDocChar92(ConvCall& call) {
  const Lists& l = L();
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int common = Common(call, l.drop24, false, ZarSymbols::Phrases, SymbolStep::First);
  if (common >= 0) return common;
  const unsigned char maddah = static_cast<unsigned char>(l.Code(0x0E)),
                      hamzaAbove = static_cast<unsigned char>(l.Code(0x0F));
  if (c == kAlefCode && n1 == maddah) return ConvPutEntry(call.out, static_cast<unsigned char>(ZarGlyph(U'\u0622')), 2);
  if ((c == kWawIsolated || c == kWawFinal) && n1 == D::kHamzaMark) {
    return ConvPutEntry(call.out, static_cast<unsigned char>(ZarGlyph(U'\u0624')), 2);
  }
  if (c == kAlefCode && n1 == D::kHamzaSign)
    return ConvPutEntry(call.out, static_cast<unsigned char>(ZarGlyph(U'\u0623')), 2);
  if (c == kYehCode && n1 == hamzaAbove)
    return ConvPutEntry(call.out, static_cast<unsigned char>(ZarGlyph(U'\u0626')), 2);
  const int split = FindListIndex(l.split24, c);
  if (split >= 0) {
    ConvPut(call.out, l.d.fromDoc[c]);
    return ConvPutEntry(call.out, ConvParallelEntry(l.splitGlyphs24, split));
  }
  if (c == D::kAllah) return Allah(call.out, false);
  return Table(call);
}

int ConvImpZarDocChar93(ConvCall& call) {
  const Lists& l = L();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2), n3 = s.N(3);
  const int common = Common(call, l.drop8, false, ZarSymbols::Glyphs, SymbolStep::AfterD3);
  if (common >= 0) return common;
  // 1: the kashida and the non-joiner carry two bytes of width after them.
  if (ConvInList(l.skip93, c)) {
    ConvPut(call.out, l.d.fromDoc[c]);
    ConvPut(call.out, l.kashida);
    return static_cast<int>(std::min<std::size_t>(3, s.Rest().size()));
  }
  // 2, 4: yeh with the hamza sign, with the code 0xE1 the alef maksura.
  const int a = FindListIndex(l.yeh93, c);
  if (a >= 0 && n1 == D::kHamzaSign) return ConvPutEntry(call.out, l.hamzaYeh93[a == 0 ? 0 : 1], 2);
  // 3: letters with the hamza above.
  const unsigned char hamzaAbove = static_cast<unsigned char>(l.Code(0x0F));
  const int b = FindListIndex(l.signed93, c);
  if (b >= 0 && n1 == hamzaAbove) return ConvPutEntry(call.out, ConvParallelEntry(l.signed93Glyphs, b), 2);
  if (a >= 0 && n1 == 0xE1) return ConvPutEntry(call.out, l.dotless93[static_cast<std::size_t>(a)], 2);
  if (c == 0xBF || c == 0xC0) {
    const std::string& ligatures = c == 0xBF ? l.ligatures : l.ligaturesJoined;
    // 5: the lead and its alef, as one ligature.
    const int j = FindListIndex(l.d.partnerL, n1);
    if (j >= 0) return ConvPutEntry(call.out, ConvParallelEntry(ligatures, j), 2);
    // 6: the lead, a mark, the filler and the alef (or the plain lam-alef).
    if (Mark(n1) && n2 == D::kFiller) {
      const int k = FindListIndex(l.d.partnerL, n3);
      ConvPutEntry(call.out, k >= 0 ? ConvParallelEntry(ligatures, k)
                                    : static_cast<unsigned char>(ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0627')));
      return ConvPutEntry(call.out, l.d.fromDoc[n1], k >= 0 ? 4 : 3);
    }
  }
  // 7: the hamza mark.
  const int e = Signed(call, l.d.listW, D::kHamzaMark, l.d.listWGlyphs);
  if (e >= 0) return e;
  return Table(call);
}

namespace {

template <ConvRoutine Doc, ConvRoutine Text>
int ByDocument(ConvCall& call) {
  return call.shared.documentFlag ? Doc(call) : Text(call);
}

}  // namespace

void RegisterZarVariants(CodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {
      {87, ByDocument<ConvImpZarDocChar87, ConvImpZarTextChar87>},
      {88, ByDocument<ConvImpZarDocChar88, ConvImpZarTextChar88>},
      {89, ByDocument<ConvImpZarDocChar89, ConvImpZarTextChar89>},
      {91, ByDocument<ConvImpZarDocChar91, ConvImpZarTextChar91>},
      {92, ByDocument<ConvImpZarDocChar92, ConvImpZarTextChar92>},
      {93, ByDocument<ConvImpZarDocChar93, ConvImpZarTextChar93>},
  };
  RegisterEntries(table, kEntries);
}

}  // namespace conv
