// The plain variants of the Zarnegar imports that no file type names
// (codes 87, 88, 89, 91, 92, 93): language-marked text read with code 90's
// steps and letter codes (zartables.h), each code with its drop list, form
// lists, suffixes and rules of its own.

#include <vector>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/zarimport.h"
#include "convert/legacy/zartables.h"
#include "convert/legacy/zarvariants.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::Storage;
using glyph::GlyphForm;
using P = ZarPlainTables;

struct Lists {
  const P& t = ZarPlainLayout();
  unsigned char Code(int glyph) const {
    const std::string& s = t.toPlain[static_cast<std::size_t>(glyph)];
    return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
  }
  unsigned char lam = Code(ZarGlyph(U'\u0644'));
  unsigned char yeh = Code(ZarGlyph(U'\u06CC'));
  unsigned char waw = Code(ZarGlyph(U'\u0648'));
  unsigned char alefHamza = Code(ZarGlyph(U'\u0623'));
  unsigned char kashida = ZarGlyph(U'\u0640', GlyphForm::None);
  // Drop lists: the signs of the layout and DEL; code 88 also the first
  // free code.
  std::string drop8 = std::string("\x7F", 1) + static_cast<char>(P::kSeparator) + static_cast<char>(P::kMaddaSign) +
                      t.pairSigns + static_cast<char>(t.hamzaSign) + static_cast<char>(P::kFiller);
  std::string drop9 = drop8 + t.spare.substr(0, 1);
  // Codes 91, 93: every letter that joins on both sides has four forms; the
  // two-form lists hold the pair leads and the kashida.
  std::string fourForms27;
  std::vector<std::string> fourFormGlyphs27;
  std::string twoForms5, twoFormGlyphs5;
  // Codes 87, 89, 92: tailed letters end a word with the non-joiner, the kaf
  // letters with a kashida.
  std::string suffixH, suffixI;
  unsigned char suffixHGlyph = ZarGlyph(U'\u200C', GlyphForm::None);
  // Code 87: lam before the madda sign and one of these alefs; the letters
  // the madda sign signs; the letters final after a joining letter.
  std::string alefs87 = Bytes({P::kAlef, alefHamza, Code(ZarGlyph(U'\u0625', GlyphForm::Fina))});
  std::string signed87 = Bytes({P::kAlef, yeh, waw});
  std::string signedGlyphs87 = Bytes({ZarGlyph(U'\u0622'), ZarGlyph(U'\u0626'), ZarGlyph(U'\u0624')});
  std::string finals87 = Bytes({P::kAlef, alefHamza, Code(ZarGlyph(U'\u0629'))});
  std::string finalGlyphs87 = Bytes({ZarGlyph(U'\u0627', GlyphForm::Fina), ZarGlyph(U'\u0623', GlyphForm::Fina),
                                     ZarGlyph(U'\u0629', GlyphForm::Fina)});
  // Code 89: alef and waw with the madda sign or the hamza sign.
  std::string signed89 = Bytes({P::kAlef, waw});
  std::string madda89 = Bytes({ZarGlyph(U'\u0622'), ZarGlyph(U'\u0648')});
  std::string hamza89 = Bytes({ZarGlyph(U'\u0623'), ZarGlyph(U'\u0624')});
  // Code 91: lam-kashida and lam-alef, and their second glyphs.
  std::string pairs91 = Bytes({t.lamKashida, t.lamAlef});
  std::string seconds91 = Bytes({kashida, ZarGlyph(U'\u0627', GlyphForm::Fina)});
  // Code 92: the alefs with hamza after lam.
  std::string hamzaAlefs92 = Bytes({alefHamza, Code(ZarGlyph(U'\u0625')), Code(ZarGlyph(U'\u0625', GlyphForm::Fina))});
  // Code 93: the leads and the signs after them; by the sign, the letter
  // before and whether the lead is alef, the glyphs of the madda and hamza
  // signs; by the pair lead and the letter before, those of the pair sign.
  std::string leads93 = Bytes({P::kAlef, lam, alefHamza, static_cast<unsigned char>(t.pairLeads[0]),
                               static_cast<unsigned char>(t.pairLeads[1])});
  std::string signs93 = Bytes({P::kMaddaSign, t.hamzaSign, t.threeByteSign});
  unsigned char signed93[2][2][2] = {
      {{ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0622'), ZarGlyph(U'\u0622')},
       {ZarGlyph(U'\u0644', GlyphForm::Fina, U'\u0622'), ZarGlyph(U'\u0622', GlyphForm::Fina)}},
      {{ZarGlyph(U'\u0626'), ZarGlyph(U'\u0623')},
       {ZarGlyph(U'\u0626', GlyphForm::Fina), ZarGlyph(U'\u0623', GlyphForm::Fina)}}};
  unsigned char paired93[3][2] = {{ZarGlyph(U'\u0623'), ZarGlyph(U'\u0623', GlyphForm::Fina)},
                                  {ZarGlyph(U'\u0649'), ZarGlyph(U'\u0649', GlyphForm::Fina)},
                                  {ZarGlyph(U'\u0626'), ZarGlyph(U'\u0626', GlyphForm::Fina)}};

  static std::string Bytes(std::initializer_list<unsigned char> bytes) { return {bytes.begin(), bytes.end()}; }

  Lists() {
    fourForms27 = t.fourForms;
    fourFormGlyphs27 = t.fourFormGlyphs;
    for (std::size_t i = 0; i < t.twoForms.size(); ++i) {
      const unsigned char code = static_cast<unsigned char>(t.twoForms[i]);
      const unsigned char conn = static_cast<unsigned char>(t.twoFormGlyphs[i]);
      Add(fourForms27, code);
      std::string forms;
      Add(forms, code == Code(ZarGlyph(U'\u0643')) ? ZarGlyph(U'\u0643', GlyphForm::Fina) : t.fromPlain[code]);
      Add(forms, conn);
      Add(forms, conn);
      fourFormGlyphs27.push_back(forms);
    }
    for (char32_t cp : {U'\u0637', U'\u0638'}) {
      Add(fourForms27, Code(ZarGlyph(cp)));
      fourFormGlyphs27.push_back(std::string(3, static_cast<char>(ZarGlyph(cp))));
    }
    twoForms5 = t.pairLeads;
    for (std::size_t i = 0; i < t.pairLeads.size(); ++i) {
      Add(twoFormGlyphs5, i == 3 ? ZarGlyph(U'\u06A9', GlyphForm::Init) : ZarGlyph(U'\u06CC', GlyphForm::Init));
    }
    Add(twoForms5, Code(kashida));
    Add(twoFormGlyphs5, kashida);
    for (char32_t cp : {U'\u0633', U'\u0634', U'\u0635', U'\u0636', U'\u0642', U'\u0646', U'\u0644', U'\u06CC'}) {
      Add(suffixH, Code(ZarGlyph(cp)));
    }
    for (int g : {ZarGlyph(U'\u06A9'), ZarGlyph(U'\u06AF'), ZarGlyph(U'\u0643'), ZarGlyph(U'\u0643', GlyphForm::Fina)})
      Add(suffixI, Code(g));
  }
};

const Lists& L() {
  static const Lists l;
  return l;
}

ZarPlainRules Rules(std::string_view drop, bool dropMarks, ZarOwnRules own) {
  const Lists& l = L();
  ZarPlainRules r;
  r.drop = drop;
  r.dropMarks = dropMarks;
  r.own = own;
  r.fourForms = l.t.fourForms;
  r.fourFormGlyphs = &l.t.fourFormGlyphs;
  r.twoForms = l.t.twoForms;
  r.twoFormGlyphs = l.t.twoFormGlyphs;
  return r;
}

ZarPlainRules WithSuffixes(ZarPlainRules r) {
  const Lists& l = L();
  r.suffixH = l.suffixH;
  r.suffixI = l.suffixI;
  r.suffixHGlyph = l.suffixHGlyph;
  r.suffixIGlyph = l.kashida;
  return r;
}

ZarPlainRules FourForms27(ZarPlainRules r) {
  const Lists& l = L();
  r.fourForms = l.fourForms27;
  r.fourFormGlyphs = &l.fourFormGlyphs27;
  r.twoForms = l.twoForms5;
  r.twoFormGlyphs = l.twoFormGlyphs5;
  return r;
}

// Code 87: lam before the madda sign and an alef joins it; a letter and
// the madda sign (dropped next) is its signed form; alef, alef with hamza
// and teh marbuta take their final form after a joining letter.
int Own87(ConvCall& call, const ZarPlainContext& context) {
  const Lists& l = L();
  const unsigned char c = call.site.C(), n1 = call.site.N(1), n2 = call.site.N(2);
  if (c == l.lam && n1 == P::kMaddaSign && FindListIndex(l.alefs87, n2) >= 0) {
    return ConvPutEntry(call.out, ZarGlyph(U'\u0644', GlyphForm::Init));
  }
  const int i = FindListIndex(l.signed87, c);
  if (i >= 0 && n1 == P::kMaddaSign) return ConvPutEntry(call.out, ConvParallelEntry(l.signedGlyphs87, i));
  const int f = FindListIndex(l.finals87, c);
  if (f >= 0 && context.before) return ConvPutEntry(call.out, ConvParallelEntry(l.finalGlyphs87, f));
  return -1;
}

// Code 88: alef after a joining letter is the final alef.
int Own88(ConvCall& call, const ZarPlainContext& context) {
  if (call.site.C() == P::kAlef && context.before) return ConvPutEntry(call.out, ZarGlyph(U'\u0627', GlyphForm::Fina));
  return -1;
}

// Code 89: teh marbuta (0x8D) and the alefs after a joining letter, alef and
// waw with the madda sign (nothing for waw) or the hamza sign, lam and alef
// as one glyph. An alef after a joining letter is final by the second rule
// already.
int Own89(ConvCall& call, const ZarPlainContext& context) {
  const Lists& l = L();
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (c == 0x8D && context.before) return ConvPutEntry(call.out, ZarGlyph(U'\u0629', GlyphForm::Fina));
  const int f = FindListIndex(l.t.finalLetters, c);
  if (f >= 0 && context.before) return ConvPutEntry(call.out, ConvParallelEntry(l.t.finalGlyphs, f));
  const int i = FindListIndex(l.signed89, c);
  const bool joinedAlef = c == P::kAlef && context.before;
  if (i >= 0 && n1 == P::kMaddaSign) {
    return ConvPutEntry(call.out, joinedAlef ? ZarGlyph(U'\u0622', GlyphForm::Fina) : ConvParallelEntry(l.madda89, i),
                        2);
  }
  if (i >= 0 && n1 == l.t.hamzaSign) {
    return ConvPutEntry(call.out, joinedAlef ? ZarGlyph(U'\u0623', GlyphForm::Fina) : ConvParallelEntry(l.hamza89, i),
                        2);
  }
  if (c == l.lam && n1 == P::kAlef) return ConvPutEntry(call.out, ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0627'), 2);
  return -1;
}

// Code 91: lam-kashida and lam-alef as two glyphs.
int Own91(ConvCall& call, const ZarPlainContext& context) {
  const Lists& l = L();
  const int i = FindListIndex(l.pairs91, call.site.C());
  if (i < 0) return -1;
  ConvPut(call.out, ZarGlyph(U'\u0644', context.before ? GlyphForm::Medi : GlyphForm::Init));
  return ConvPutEntry(call.out, ConvParallelEntry(l.seconds91, i));
}

// Code 92: lam after a joining letter, before alef the lam-alef; lam before
// an alef with hamza the lam-alef with hamza; waw and the hamza sign.
int Own92(ConvCall& call, const ZarPlainContext& context) {
  const Lists& l = L();
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (c == l.lam && context.before) {
    if (n1 == P::kAlef) return ConvPutEntry(call.out, ZarGlyph(U'\u0644', GlyphForm::Fina, U'\u0627'), 2);
    return ConvPutEntry(call.out, ZarGlyph(U'\u0644', GlyphForm::Medi));
  }
  if (c == l.lam && ConvInList(l.hamzaAlefs92, n1))
    return ConvPutEntry(call.out, ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0623'), 2);
  if (c == l.waw && n1 == l.t.hamzaSign) return ConvPutEntry(call.out, ZarGlyph(U'\u0624'), 2);
  return -1;
}

// Code 93: alef, lam and the pair leads with the madda sign, the hamza
// sign or the first pair sign.
int Own93(ConvCall& call, const ZarPlainContext& context) {
  const Lists& l = L();
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int p = FindListIndex(l.leads93, c), j = FindListIndex(l.signs93, n1);
  if (p < 0 || j < 0) return -1;
  const std::size_t before = context.before ? 1 : 0;
  // Eight glyphs, by the sign, the letter before and whether C is alef.
  if (j < 2) return ConvPutEntry(call.out, l.signed93[j][before][c == P::kAlef ? 1 : 0], 2);
  if (p < 2) return -1;  // the first pair sign after alef or lam means nothing
  return ConvPutEntry(call.out, l.paired93[p - 2][before], 2);
}

}  // namespace

int ConvImpZarTextChar87(ConvCall& call) { return ZarPlainRead(call, WithSuffixes(Rules(L().drop8, false, Own87))); }

int ConvImpZarTextChar88(ConvCall& call) {
  ZarPlainRules r = Rules(L().drop9, true, Own88);
  r.copyBytes = true;
  return ZarPlainRead(call, r);
}

int ConvImpZarTextChar89(ConvCall& call) { return ZarPlainRead(call, WithSuffixes(Rules(L().drop8, true, Own89))); }

int ConvImpZarTextChar91(ConvCall& call) {
  static const std::string drop(1, static_cast<char>(P::kSeparator));
  return ZarPlainRead(call, FourForms27(Rules(drop, false, Own91)));
}

int ConvImpZarTextChar92(ConvCall& call) { return ZarPlainRead(call, WithSuffixes(Rules(L().drop8, true, Own92))); }

int ConvImpZarTextChar93(ConvCall& call) { return ZarPlainRead(call, FourForms27(Rules(L().drop8, false, Own93))); }

}  // namespace conv
