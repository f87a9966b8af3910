// The exports into the visual layouts (extencodings.h): 40 (file type
// 4104), 42 (4103), 43 (4102), 45 (4098) and 51 (4101). Each tests its
// rules in its own order; the rules are the blocks below.

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/exportlists.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/extroutines.h"

namespace conv {

namespace {

using convtables::Storage;
using glyph::GlyphForm;

int LineEnd(std::string& out) {
  out += "\r\n";
  return 1;
}

// The glyph before joins this one: P1 joins and is not transparent, or P1
// is transparent and P2 joins. Before the text stands a space, which joins
// nothing.
bool JoinedBefore(std::string_view joining, std::string_view transparent, const ConvSite& s) {
  const unsigned char p1 = s.P(1);
  if (ConvInList(transparent, p1)) return ConvInList(joining, s.P(2));
  return ConvInList(joining, p1);
}

// A final alef after a joining glyph: the layout's alternate code.
bool FormRule(const ExtEncoding& e, std::string_view joining, std::string_view transparent, ConvCall& call) {
  const int k = FindListIndex(e.formGlyphs, call.site.C());
  if (k < 0 || !JoinedBefore(joining, transparent, call.site)) return false;
  ConvPut(call.out, e.alternates[static_cast<std::size_t>(k)]);
  return true;
}

// A split glyph: its code, then its extension code (none for an entry 0).
bool SplitRule(const ExtEncoding& e, std::string_view glyphs, std::string_view codes, ConvCall& call) {
  const unsigned char c = call.site.C();
  const int k = FindListIndex(glyphs, c);
  if (k < 0) return false;
  ConvPut(call.out, e.out[c]);
  ConvPut(call.out, ConvParallelEntry(codes, k));
  return true;
}

// The ligature rule of 40 and 45: medial lam before a final heh, meem or
// alef is one code. Heh and meem take the layout's pair codes; with the alef
// the pair is the lam-alef, which storage text keeps as one glyph anyway.
struct Ligatures {
  unsigned char lead = 0;
  std::string partners;  // 3
  std::string codes;     // 3, parallel
};

Ligatures LamLigatures(const ExtEncoding& e) {
  Ligatures l;
  l.lead = static_cast<unsigned char>(e.pairLeads[0]);
  l.partners = e.pairSeconds;
  convtables::Add(l.partners, Storage(U'\u0627', GlyphForm::Fina));
  l.codes = {static_cast<char>(e.pairCodes[0]), static_cast<char>(e.pairCodes[1]),
             static_cast<char>(e.out[ExpLamAlef(U'\u0627', GlyphForm::Isol)])};
  return l;
}

}  // namespace

// 4098: marks dropped, paragraph mark, final alefs after a joining glyph,
// the lam ligatures, the split glyphs, the table.
int ConvExpChar45(ConvCall& call) {
  static const ExtEncoding& e = ExtTables(4098);
  static const Ligatures lig = LamLigatures(e);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (ConvInList(ExpMarks(), c)) return 1;
  if (c == 0xB1) return LineEnd(call.out);
  if (FormRule(e, ExpJoiningGlyphs(), ExpMarks(), call)) return 1;
  const int j = c == lig.lead ? FindListIndex(lig.partners, n1) : -1;
  if (j >= 0) {
    ConvPut(call.out, ConvParallelEntry(lig.codes, j));
    return 2;
  }
  if (SplitRule(e, e.splitGlyphs, e.splitCodes, call)) return 1;
  return ConvPutEntry(call.out, e.out[c]);
}

// 4102: as 4098 without the ligatures; a mark before the final alef may
// be the glyph it joins (the joining set holds the marks too).
int ConvExpChar43(ConvCall& call) {
  static const ExtEncoding& e = ExtTables(4102);
  const unsigned char c = call.site.C();
  if (ConvInList(ExpMarks(), c)) return 1;
  if (c == 0xB1) return LineEnd(call.out);
  if (FormRule(e, ExpJoiningSet(), ExpMarks(), call)) return 1;
  if (SplitRule(e, e.splitGlyphs, e.splitCodes, call)) return 1;
  return ConvPutEntry(call.out, e.out[c]);
}

// 4103: only the plain final alef has a joined code. It is joined when the
// glyph before it joins, over one or two marks; two bytes back a mark with
// a joining glyph before it decides, whatever the byte between.
int ConvExpChar42(ConvCall& call) {
  static const ExtEncoding& e = ExtTables(4103);
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  if (ConvInList(ExpMarks(), c)) return 1;
  if (c == 0xB1) return LineEnd(call.out);
  const std::string_view joining = ExpJoiningGlyphs();
  if (c == static_cast<unsigned char>(e.formGlyphs[0]) &&
      (ConvInList(joining, s.P(1)) || (ConvInList(ExpMarks(), s.P(1)) && ConvInList(joining, s.P(2))) ||
       (ConvInList(ExpMarks(), s.P(2)) && ConvInList(joining, s.P(3))))) {
    return ConvPutEntry(call.out, e.alternates[0]);
  }
  return ConvPutEntry(call.out, e.out[c]);
}

namespace {

// 4101 drops the kashida (written into the lam's code) and the marks but the
// hamza above, which storage text uses for the yeh with hamza inside a word
// and for the heh with hamza: 17 bytes.
const std::string& Drop51() {
  static const std::string drop = [] {
    const ExtEncoding& e = ExtTables(4101);
    std::string d(1, static_cast<char>(e.pairSecondGlyph));
    const int hamza = Storage(U'\u0654', GlyphForm::None);
    for (const char m : ExpMarks()) {
      if (static_cast<unsigned char>(m) != hamza) d.push_back(m);
    }
    return d;
  }();
  return drop;
}

}  // namespace

// 4101: lam before a kashida is one code (0x8A); the kashida itself is in
// the drop list, so the next call writes nothing for it.
int ConvExpChar51(ConvCall& call) {
  static const ExtEncoding& e = ExtTables(4101);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (ConvInList(Drop51(), c)) return 1;
  if (c == 0xB1) return LineEnd(call.out);
  if (FormRule(e, ExpJoiningGlyphs(), Drop51(), call)) return 1;
  if (c == e.in[e.pairGlyphCode] && n1 == e.pairSecondGlyph && n1 != 0) return ConvPutEntry(call.out, e.pairGlyphCode);
  if (SplitRule(e, e.splitGlyphs, e.splitCodes, call)) return 1;
  return ConvPutEntry(call.out, e.out[c]);
}

namespace {

// The rules of 4104 beyond the shared ones.
struct Tables40 {
  const ExtEncoding& e = ExtTables(4104);
  // The caption separator and the wildcard: signs no file carries.
  std::string drop = std::string("\x19\x1D", 2);
  Ligatures lig = LamLigatures(e);
  // Lam, final heh and a hamza below (a mark no word sets on a final heh):
  // the mark goes into the ligature.
  unsigned char absorbed = static_cast<unsigned char>(Storage(U'\u0655', GlyphForm::None));
  // Lam, final alef and a maddah or a hamza above: the lam-alef with that
  // alef, one glyph of the layout.
  std::string thirdBytes{static_cast<char>(Storage(U'\u0653', GlyphForm::None)),
                         static_cast<char>(Storage(U'\u0654', GlyphForm::None))};
  std::string thirdCodes{static_cast<char>(e.out[ExpLamAlef(U'\u0622', GlyphForm::Isol)]),
                         static_cast<char>(e.out[ExpLamAlef(U'\u0623', GlyphForm::Isol)])};
  // The split glyphs of the other layouts and the free qaf with its tail.
  std::string split = e.splitGlyphs + static_cast<char>(Storage(U'\u0642', GlyphForm::Isol));
  std::string splitCodes = e.splitCodes + static_cast<char>(e.stroke2);
};

}  // namespace

// 4104 keeps the marks: they are transparent when a final alef looks for
// the glyph it joins.
int ConvExpChar40(ConvCall& call) {
  static const Tables40 t;
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  if (c == 0xB1) return LineEnd(call.out);
  if (ConvInList(t.drop, c)) return 1;
  if (FormRule(t.e, ExpJoiningSet(), ExpMarks(), call)) return 1;
  const int j = c == t.lig.lead ? FindListIndex(t.lig.partners, n1) : -1;
  if (j == 0 || j == 1) {
    ConvPut(call.out, ConvParallelEntry(t.lig.codes, j));
    return j == 0 && n2 == t.absorbed && n2 != 0 ? 3 : 2;
  }
  if (j == 2) {
    const int k = FindListIndex(t.thirdBytes, n2);
    if (k >= 0) return ConvPutEntry(call.out, ConvParallelEntry(t.thirdCodes, k), 3);
    ConvPut(call.out, ConvParallelEntry(t.lig.codes, j));
    return 2;
  }
  if (SplitRule(t.e, t.split, t.splitCodes, call)) return 1;
  return ConvPutEntry(call.out, t.e.out[c]);
}

}  // namespace conv
