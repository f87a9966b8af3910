#include "convert/legacy/formcodes.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/findcharindex.h"
#include "convert/kxconvcodetable.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace {

unsigned char G(char32_t cp, glyph::GlyphForm form) {
  const auto g = glyph::StorageByteOf(cp, form);
  return g ? *g : 0;
}

struct Lists {
  const ZarPlainTables& z = ZarPlainLayout();
  unsigned char Code(unsigned char glyph) const {
    const std::string& s = z.toPlain[glyph];
    return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
  }
  // Codes of the layout: the hamza sign after a yeh (X1, dropped on its
  // own) and a free code that gives nothing (X2).
  unsigned char hamzaSign = z.hamzaSign;
  unsigned char nothing = z.spare.empty() ? 0 : static_cast<unsigned char>(z.spare[0]);
  std::string yehs = {static_cast<char>(Code(G(U'\u06CC', glyph::GlyphForm::Isol))),
                      static_cast<char>(Code(G(U'\u0649', glyph::GlyphForm::Isol)))};
  std::string hamzaPlain = {static_cast<char>(G(U'\u0626', glyph::GlyphForm::Isol)),
                            static_cast<char>(G(U'\u0626', glyph::GlyphForm::Isol))};
  std::string hamzaJoined = {static_cast<char>(G(U'\u0626', glyph::GlyphForm::Fina)),
                             static_cast<char>(G(U'\u0626', glyph::GlyphForm::Fina))};
  // Code 33: sad and dad written as a base and an extension stroke.
  std::string split = {static_cast<char>(Code(G(U'\u0635', glyph::GlyphForm::Isol))),
                       static_cast<char>(Code(G(U'\u0636', glyph::GlyphForm::Isol)))};
  // Code 27: lam and alef in one glyph.
  unsigned char lam = Code(G(U'\u0644', glyph::GlyphForm::Isol));
  std::string splitBase = {static_cast<char>(G(U'\u0635', glyph::GlyphForm::Medi)),
                           static_cast<char>(G(U'\u0636', glyph::GlyphForm::Medi))};
  unsigned char stroke = G(U'\u0640', glyph::GlyphForm::None);
};

const Lists& L() {
  static const Lists l;
  return l;
}

enum class Extra { None, Ligature, HamzaPair, HamzaPairAndSplit };

int Convert(ConvCall& call, Extra extra) {
  const Lists& l = L();
  const ZarPlainTables& z = l.z;
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1), n1 = s.N(1);
  std::string& out = call.out;
  const bool before = s.Pos() > 0 && ConvInList(z.joinBefore, p1);
  const bool after = ConvInList(z.joinAfter, n1);
  if (extra != Extra::None && (c == l.hamzaSign || c == l.nothing)) return 1;
  if (extra == Extra::Ligature && c == l.lam && n1 == ZarPlainTables::kAlef) {
    ConvPut(out, z.fromPlain[z.lamAlef]);
    return 2;
  }
  if (extra == Extra::HamzaPair || extra == Extra::HamzaPairAndSplit) {
    const int k = FindListIndex(l.yehs, c);
    if (k >= 0 && n1 == l.hamzaSign) {
      ConvPut(out, ConvParallelEntry(before ? l.hamzaJoined : l.hamzaPlain, k));
      return 1;  // the sign is dropped on its own
    }
  }
  if (extra == Extra::HamzaPairAndSplit) {
    const int k = FindListIndex(l.split, c);
    if (k >= 0) {
      ConvPut(out, before ? ConvParallelEntry(l.splitBase, k) : z.fromPlain[c]);
      ConvPut(out, l.stroke);
      return 1;
    }
  }
  // Four forms: medial or initial before a joining letter, final after one.
  const int four = FindListIndex(z.fourForms, c);
  if (four >= 0 && (after || before)) {
    const std::string& forms = z.fourFormGlyphs[static_cast<std::size_t>(four)];
    ConvPut(out, ConvParallelEntry(forms, after ? (before ? 1 : 2) : 0));
    return 1;
  }
  // Two forms: the form joined to the letter before.
  const int fin = FindListIndex(z.finalLetters, c);
  if (fin >= 0 && before) {
    ConvPut(out, ConvParallelEntry(z.finalGlyphs, fin));
    return 1;
  }
  const int two = FindListIndex(z.twoForms, c);
  if (two >= 0 && after) {
    ConvPut(out, ConvParallelEntry(z.twoFormGlyphs, two));
    return 1;
  }
  if (c < 0x20) {
    out.push_back(static_cast<char>(c));
    return 1;
  }
  ConvPut(out, z.fromPlain[c]);
  return 1;
}

int Code21(ConvCall& call) { return Convert(call, Extra::None); }
int Code27(ConvCall& call) { return Convert(call, Extra::Ligature); }
int Code29(ConvCall& call) { return Convert(call, Extra::HamzaPair); }
int Code33(ConvCall& call) { return Convert(call, Extra::HamzaPairAndSplit); }
int Code35(ConvCall& call) { return Convert(call, Extra::HamzaPair); }

}  // namespace

void RegisterFormCodes(KxConvCodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {
      {21, Code21}, {27, Code27}, {29, Code29}, {33, Code33}, {35, Code35},
  };
  RegisterEntries(table, kEntries);
}
