#include "convert/legacy/zarvariants.h"

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/kxconvcodetable.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/zarimport.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace {

unsigned char G(char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::Isol, char32_t cp2 = 0) {
  const auto g = glyph::StorageByteOf(cp, form, cp2);
  return g ? *g : 0;
}

// The lists of the variants' own rules. Partner and lead codes are bytes
// the Zarnegar layout keeps free (0xD0, 0xE4, 0xBF, 0xC0, 0x8B, 0xC7), so
// the rules never fire on what code 55 writes.
struct Variants {
  const ZarTables& z = TablesZar();
  unsigned char lamAlef = G(U'\u0644', glyph::GlyphForm::Isol, U'\u0627');
  unsigned char lamAlefFinal = G(U'\u0644', glyph::GlyphForm::Fina, U'\u0627');
  unsigned char yehHamza = G(U'\u0626');
  unsigned char wawHamza = G(U'\u0624');
  unsigned char alefHamza = G(U'\u0623');
  unsigned char alefMadda = G(U'\u0622');
  unsigned char kashida = G(U'\u0640', glyph::GlyphForm::None);
  std::string yehs = {static_cast<char>(z.toZar[G(U'\u06CC')]), static_cast<char>(z.toZar[G(U'\u0649')])};
  std::string alefCodes = {static_cast<char>(z.toZar[G(U'\u0627')]), static_cast<char>(z.toZar[G(U'\u0623')]),
                           static_cast<char>(z.toZar[G(U'\u0625')])};
  std::string alefGlyphs = {static_cast<char>(G(U'\u0627', glyph::GlyphForm::Fina)),
                            static_cast<char>(G(U'\u0623', glyph::GlyphForm::Fina)),
                            static_cast<char>(G(U'\u0625', glyph::GlyphForm::Fina))};
  std::string hamzaForms = {static_cast<char>(yehHamza), static_cast<char>(G(U'\u0626', glyph::GlyphForm::Fina))};
  unsigned char lamCode = z.toZar[G(U'\u0644')];
  unsigned char wawCode = z.toZar[G(U'\u0648')];
  unsigned char kehehCode = z.toZar[G(U'\u06A9')];
  unsigned char kehehStroke = G(U'\u06A9', glyph::GlyphForm::Medi);
};

const Variants& V() {
  static const Variants v;
  return v;
}

bool Mark(unsigned char c) { return c >= 0xD2 && c <= 0xE0; }
bool EndsRun(unsigned char c) { return c == 0x13 || c == 0x1A; }

// D1 (with the code's drop list), D2, D3; D4 and D5 in the code's order.
// Returns -1 when no step wrote.
int Common(ConvCall& call, std::string_view drop, bool dropHigh, ZarSymbols symbols, bool symbolFirst,
           bool symbolLast) {
  const unsigned char c = call.site.C();
  const bool sym = call.shared.symbolFontFlag != 0;
  if (symbolFirst && sym && ZarSymbol(c, call.out, symbols)) return 1;
  if (ConvInList(drop, c) || (c < 0x20 && !EndsRun(c)) || (dropHigh && c >= 0xD0)) return 1;
  const int latin = ZarCollectLatin(call, EndsRun(c));
  if (latin >= 0) return latin;
  if (!symbolFirst && !symbolLast && sym && ZarSymbol(c, call.out, symbols)) return 1;
  if (EndsRun(c)) {
    call.out += "\r\n";
    return 1;
  }
  if (symbolLast && sym && ZarSymbol(c, call.out, symbols)) return 1;
  return -1;
}

int Put(std::string& out, unsigned char glyph, int result = 1) {
  ConvPut(out, glyph);
  return result;
}

int Table(ConvCall& call) { return Put(call.out, V().z.fromZar[call.site.C()]); }

int Expansion(std::string& out, bool fourth) {
  const ZarTables& z = V().z;
  ConvPut(out, z.expansion[0]);
  ConvPut(out, z.expansion[0]);
  ConvPut(out, z.expansion[1]);
  if (fourth) ConvPut(out, z.expansion[2]);
  return 1;
}

const std::string kDrop = std::string("\x8B\xC7\xD0\xE4\xFE\x7F\x0B\x0C\x0E\x0F", 10);

}  // namespace

int ConvImpZarDocChar87(ConvCall& call) {
  const Variants& v = V();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2), n3 = s.N(3);
  const int common = Common(call, kDrop, false, ZarSymbols::Phrases, false, false);
  if (common >= 0) return common;
  // 1: lead, letter, 0xE4 and an alef: the alef's lam-alef and the letter.
  if ((c == 0xBF || c == 0xC0) && Mark(n1) && n2 == 0xE4) {
    const int j = FindListIndex(v.alefCodes, n3);
    if (j >= 0) {
      Put(call.out, j == 0 ? v.lamAlef : v.lamAlefFinal);
      return Put(call.out, v.z.fromZar[n1], 4);
    }
  }
  // 2: A: lam and the partner 0x8B.
  if (c == v.lamCode && n1 == 0x8B) return Put(call.out, v.lamAlef, 2);
  // 3, 4: B: the yehs with the hamza sign 0xD0 or the partner 0xE4.
  const int b = FindListIndex(v.yehs, c);
  if (b >= 0 && n1 == 0xD0) return Put(call.out, ConvParallelEntry(v.hamzaForms, b), 2);
  if (b >= 0 && n1 == 0xE4) return Put(call.out, ConvParallelEntry(v.z.listBForms, b), 2);
  // 5: E: waw with the partner 0xC7.
  if (c == v.wawCode && n1 == 0xC7) return Put(call.out, v.wawHamza, 2);
  // 6: split, keyed by the table entry.
  if (v.z.fromZar[c] == v.kehehStroke) {
    ConvPut(call.out, v.kehehStroke);
    return Put(call.out, v.kashida);
  }
  if (c == v.z.expansionCode) return Expansion(call.out, true);
  return Table(call);
}

int ConvImpZarDocChar88(ConvCall& call) {
  const Variants& v = V();
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int common = Common(call, kDrop.substr(0, 3), true, ZarSymbols::Phrases, false, false);
  if (common >= 0) return common;
  if (c == 'A' && n1 == 0xD0) return Put(call.out, v.alefHamza);  // the 0xD0 is dropped next
  if (c == v.z.expansionCode) return Expansion(call.out, false);
  return Table(call);
}

int ConvImpZarDocChar89(ConvCall& call) {
  const Variants& v = V();
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int common = Common(call, kDrop, false, ZarSymbols::Phrases, false, false);
  if (common >= 0) return common;
  if ((c == 0xB0 || c == 0xB1) && n1 == 0xC7) return Put(call.out, v.alefMadda, 2);
  if (c == v.kehehCode) {
    ConvPut(call.out, v.z.fromZar[c]);
    return Put(call.out, v.kashida);
  }
  if (c == v.lamCode) {
    const int j = FindListIndex(v.alefCodes.substr(0, 2), n1);
    if (j >= 0 && n1 != 0) return Put(call.out, j == 0 ? v.lamAlef : G(U'\u0644', glyph::GlyphForm::Isol, U'\u0623'), 2);
  }
  if (c == 'A') {
    const int j = FindListIndex(std::string("\xD0\xE4\x8B", 3), n1);
    if (j >= 0) return Put(call.out, ConvParallelEntry(std::string{static_cast<char>(v.alefHamza), static_cast<char>(v.alefMadda), static_cast<char>(v.lamAlef)}, j), 2);
  }
  if (c == v.wawCode && n1 == 0xC7) return Put(call.out, v.wawHamza, 2);
  if (c == v.z.expansionCode) return Expansion(call.out, false);
  return Table(call);
}

int ConvImpZarDocChar91(ConvCall& call) {
  const Variants& v = V();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  const int common = Common(call, kDrop.substr(0, 8), false, ZarSymbols::Glyphs, false, true);
  if (common >= 0) return common;
  // 1, 2: a yeh after a lam code, an alef after the lam: their joined forms.
  const int a = FindListIndex(v.yehs, c);
  if (a >= 0 && s.P(1) == v.lamCode) return Put(call.out, ConvParallelEntry(v.z.listBForms, a));
  const int b = FindListIndex(v.alefCodes, c);
  if (b >= 0 && s.P(1) == v.lamCode) return Put(call.out, ConvParallelEntry(v.alefGlyphs, b));
  if (c == v.kehehCode) {
    ConvPut(call.out, v.z.fromZar[c]);
    return Put(call.out, v.kashida);
  }
  if (c == v.wawCode && n1 == 0xC7) return Put(call.out, v.wawHamza, 2);
  return Table(call);
}

int ConvImpZarDocChar92(ConvCall& call) {
  const Variants& v = V();
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int common = Common(call, kDrop, false, ZarSymbols::Phrases, true, false);
  if (common >= 0) return common;
  if (c == 'A' && n1 == 0xD3) return Put(call.out, v.alefMadda, 2);
  if ((c == 0xB0 || c == 0xB1) && n1 == 0xC7) return Put(call.out, v.lamAlef, 2);
  if (c == 'A' && n1 == 0xD0) return Put(call.out, v.alefHamza, 2);
  if (c == 'B' && n1 == 0xD1) return Put(call.out, v.yehHamza, 2);
  if (c == v.kehehCode) {
    ConvPut(call.out, v.z.fromZar[c]);
    return Put(call.out, v.kashida);
  }
  if (c == v.z.expansionCode) return Expansion(call.out, false);
  return Table(call);
}

int ConvImpZarDocChar93(ConvCall& call) {
  const Variants& v = V();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2), n3 = s.N(3);
  static const std::string drop("\xFE\x7F\x0B\x0C\x0E\x0F\x8B\xD0", 8);
  const int common = Common(call, drop, false, ZarSymbols::Glyphs, false, false);
  if (common >= 0) return common;
  // 1: the skip list: the two bytes after it are passed over.
  if (c == 0xC7 || c == 0xE4) {
    ConvPut(call.out, v.z.fromZar[c]);
    ConvPut(call.out, v.kashida);
    return static_cast<int>(std::min<std::size_t>(3, s.Rest().size()));
  }
  const int a = FindListIndex(v.yehs, c);
  if (a >= 0 && n1 == 0xD0) return Put(call.out, a == 0 ? v.yehHamza : v.hamzaForms[1], 2);
  if (c == v.wawCode && n1 == 0xD1) return Put(call.out, v.wawHamza, 2);
  if (a >= 0 && n1 == 0xE1) return Put(call.out, ConvParallelEntry(v.z.listBForms, a), 2);
  if (c == 0xBF || c == 0xC0) {
    const int j = FindListIndex(v.alefCodes, n1);
    const std::string& forms = c == 0xBF ? std::string{static_cast<char>(v.lamAlef)} : std::string{static_cast<char>(v.lamAlefFinal)};
    if (j >= 0) return Put(call.out, static_cast<unsigned char>(forms[0]), 2);
    if (Mark(n1) && n2 == 0xE4) {
      const int k = FindListIndex(v.alefCodes, n3);
      Put(call.out, k >= 0 ? static_cast<unsigned char>(forms[0]) : v.z.leadFallback);
      return Put(call.out, v.z.fromZar[n1], k >= 0 ? 4 : 3);
    }
  }
  if (c == v.wawCode && n1 == 0xC7) return Put(call.out, v.wawHamza, 2);
  return Table(call);
}

namespace {

// The plain variants: code 90's steps with the code's drop list and pair
// rules; code 88 copies bytes its table does not name.
int Plain(ConvCall& call, std::string_view drop, bool copyUnknown, bool suffixes) {
  const Variants& v = V();
  const ZarTables& z = v.z;
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  if (ConvInList(drop, c)) return 1;
  const int marked = ZarPlainMarkers(call);
  if (marked >= 0) return marked;
  const bool after = ZarJoins(z.joinAfter, z.transparent, n1, s.N(2), s.N(3));
  const bool before = ZarJoins(z.joinBefore, z.transparent, s.P(1), s.P(2), s.P(3));
  if (c == z.plainLam) {
    const int j = FindListIndex(z.plainPartners, n1);
    if (j >= 0) return Put(call.out, ConvParallelEntry(z.plainPairGlyphs[before ? 1 : 0], j), 2);
  }
  const int f = FindListIndex(z.finalList, c);
  if (f >= 0 && before) return Put(call.out, ConvParallelEntry(z.finalGlyphs, f));
  const int k = FindListIndex(z.fourForms, c);
  if (k >= 0 && (after || before)) {
    return Put(call.out, ConvParallelEntry(z.fourFormGlyphs[static_cast<std::size_t>(k)], after && before ? 1 : after ? 2 : 0));
  }
  const int two = FindListIndex(z.twoForms, c);
  if (two >= 0 && after) return Put(call.out, ConvParallelEntry(z.twoFormGlyphs, two));
  // Suffix lists: keheh and gaf written with their stroke.
  if (suffixes && c == v.kehehCode) {
    ConvPut(call.out, z.fromZar[c]);
    return Put(call.out, v.kashida);
  }
  if (c == '\r' || c == '\n' || c == '\t') return Put(call.out, c);
  if (copyUnknown && z.fromZar[c] == 0) return Put(call.out, c);
  return Put(call.out, z.fromZar[c]);
}

}  // namespace

int ConvImpZarTextChar87(ConvCall& call) { return Plain(call, kDrop.substr(0, 8), false, true); }
int ConvImpZarTextChar88(ConvCall& call) { return Plain(call, kDrop.substr(0, 9), true, false); }
int ConvImpZarTextChar89(ConvCall& call) { return Plain(call, kDrop.substr(0, 8), false, true); }
int ConvImpZarTextChar91(ConvCall& call) { return Plain(call, std::string("\xBF", 1), false, false); }
int ConvImpZarTextChar92(ConvCall& call) { return Plain(call, kDrop.substr(0, 8), false, true); }
int ConvImpZarTextChar93(ConvCall& call) { return Plain(call, kDrop.substr(0, 8), false, false); }

namespace {

template <ConvRoutine Doc, ConvRoutine Text>
int ByDocument(ConvCall& call) {
  return call.shared.documentFlag ? Doc(call) : Text(call);
}

}  // namespace

void RegisterZarVariants(KxConvCodeTable& table) {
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
