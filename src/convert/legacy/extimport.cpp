#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/extroutines.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::ShapeOnlyStorage;
using convtables::StorageGlyph;
using glyph::GlyphForm;

std::string_view Bytes(const unsigned char* bytes, std::size_t count) {
  return {reinterpret_cast<const char*>(bytes), count};
}

// A code of the layout that no glyph takes.
constexpr unsigned char kFree1 = 0xFD, kFree2 = 0xFE, kFree3 = 0xFF;

}  // namespace

// 4098.
int ConvImpChar32(ConvCall& call) {
  struct Lists {
    ConvMainTable main{};
    std::string stroked, strokedGlyphs;  // 7: keheh, gaf, kaf drawn with the stroke
    unsigned char connector = kFree1;    // a joining stroke between two joined glyphs
    std::string before, after;           // 30 and 57 codes around the connector
    std::string prefixed;                // 3: lam and a final glyph in one code
    unsigned char prefix = 0;
  };
  static const Lists l = [] {
    const ExtEncoding& e = ExtTables(4098);
    Lists x;
    x.main = e.in;
    const char32_t letters[] = {U'\u06A9', U'\u06A9', U'\u06AF', U'\u06AF', U'\u0643', U'\u0643', U'\u0643'};
    const GlyphForm forms[] = {GlyphForm::Isol, GlyphForm::Medi, GlyphForm::Isol, GlyphForm::Medi,
                               GlyphForm::Isol, GlyphForm::Medi, GlyphForm::Fina};
    for (std::size_t i = 0; i < 7; ++i) {
      ConvPut(x.stroked, e.out[StorageGlyph(letters[i], forms[i])]);
      ConvPut(x.strokedGlyphs, StorageGlyph(letters[i], forms[i]));
    }
    x.main[x.connector] = StorageGlyph(U'\u0640', GlyphForm::None);
    x.before = ExtCodes(e, FirstJoiningGlyphs(29));
    ConvPut(x.before, e.stroke);
    x.after = ExtCodes(e, FirstJoinedGlyphs(57));
    x.prefix = StorageGlyph(U'\u0644', GlyphForm::Medi);
    x.prefixed = std::string(Bytes(e.pairCodes.data(), 2));
    ConvPut(x.prefixed, kFree2);
    x.main[kFree2] = StorageGlyph(U'\u06CC', GlyphForm::Fina);
    return x;
  }();
  const ExtEncoding& e = ExtTables(4098);
  if (ConvEndLoneCr(call)) return 1;
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  const int k = FindListIndex(l.stroked, c);
  if (k >= 0 && n1 == e.stroke) return ConvPutEntry(call.out, ConvParallelEntry(l.strokedGlyphs, k));
  if (c == e.stroke || c == e.stroke2) return 1;
  // Between a glyph that joins the next and one that takes the join, the
  // connector draws nothing the glyphs do not draw themselves.
  if (c == l.connector && ConvInList(l.before, s.P(1)) && ConvInList(l.after, n1)) return 1;
  if (ConvInList(l.prefixed, c)) {
    ConvPut(call.out, l.prefix);
    return ConvPutEntry(call.out, l.main[c]);
  }
  return ConvPutEntry(call.out, l.main[c]);
}

// 4104: a code of the split list is its table glyph and one or two glyphs
// after it; a mark after one of the split codes but the first goes right
// after the table glyph.
int ConvImpChar8(ConvCall& call) {
  struct Lists {
    ConvMainTable main{};
    std::string drop;
    std::string split, first, second;  // 4: lam-heh, lam-meem, lam-lam-heh, beh-seen-meem
    std::string marks;                 // 14
  };
  static const Lists l = [] {
    const ExtEncoding& e = ExtTables(4104);
    Lists x;
    x.main = e.in;
    x.drop = {static_cast<char>(e.stroke), static_cast<char>(e.stroke2), static_cast<char>(kFree3)};
    const unsigned char lam = StorageGlyph(U'\u0644', GlyphForm::Medi);
    const unsigned char rows[4][4] = {
        {e.pairCodes[0], lam, StorageGlyph(U'\u0647', GlyphForm::Fina), 0},
        {e.pairCodes[1], lam, StorageGlyph(U'\u0645', GlyphForm::Fina), 0},
        {kFree1, lam, lam, StorageGlyph(U'\u0647', GlyphForm::Fina)},
        {kFree2, StorageGlyph(U'\u0628', GlyphForm::Init), StorageGlyph(U'\u0633', GlyphForm::Medi),
         StorageGlyph(U'\u0645', GlyphForm::Fina)},
    };
    for (const auto& r : rows) {
      ConvPut(x.split, r[0]);
      x.main[r[0]] = r[1];
      x.first.push_back(static_cast<char>(r[2]));
      x.second.push_back(static_cast<char>(r[3]));
    }
    x.marks = e.markCodes.substr(0, 14);
    return x;
  }();
  if (ConvEndLoneCr(call)) return 1;
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (ConvInList(l.drop, c)) return 1;
  const int k = FindListIndex(l.split, c);
  if (k < 0) return ConvPutEntry(call.out, l.main[c]);
  ConvPut(call.out, l.main[c]);
  if (k == 0) return ConvPutEntry(call.out, ConvParallelEntry(l.first, k));
  const bool mark = ConvInList(l.marks, n1);
  if (mark) ConvPut(call.out, l.main[n1]);
  ConvPut(call.out, ConvParallelEntry(l.first, k));
  return ConvPutEntry(call.out, ConvParallelEntry(l.second, k), mark ? 2 : 1);
}

// 4103: an isolated alef after a glyph that joins the next one takes its
// final form.
int ConvImpChar19(ConvCall& call) {
  struct Lists {
    std::string isolated, finals;  // 4
    std::string joining;           // 28: the letters that join the next one
  };
  static const Lists l = [] {
    const ExtEncoding& e = ExtTables(4103);
    constexpr char32_t kAlefLetters[] = U"\u0622\u0623\u0625\u0627";
    Lists x;
    x.isolated = ExtCodesOf(e, kAlefLetters, GlyphForm::Isol);
    x.finals = StorageGlyphsOf(kAlefLetters, GlyphForm::Fina);
    for (const char g : FirstJoiningGlyphs(256)) {
      if (glyph::StorageKind(static_cast<std::uint8_t>(g)) == glyph::GlyphKind::Letter) x.joining.push_back(g);
    }
    return x;
  }();
  const ExtEncoding& e = ExtTables(4103);
  if (ConvEndLoneCr(call)) return 1;
  const unsigned char c = call.site.C();
  if (c == e.stroke) return 1;
  const int k = FindListIndex(l.isolated, c);
  if (k >= 0 && ConvInList(l.joining, e.in[call.site.P(1)]))
    return ConvPutEntry(call.out, ConvParallelEntry(l.finals, k));
  return ConvPutEntry(call.out, e.in[c]);
}

// 4102: the lam that joins the next glyph before a code of an alef
// without hamza or madda is the lam-alef.
int ConvImpChar25(ConvCall& call) {
  struct Lists {
    std::string drop;
    unsigned char lead = 0;
    std::string partners;  // 4
    unsigned char ligature = 0;
  };
  static const Lists l = [] {
    const ExtEncoding& e = ExtTables(4102);
    Lists x;
    x.drop = {static_cast<char>(e.stroke), static_cast<char>(e.stroke2), static_cast<char>(kFree3)};
    x.lead = e.out[StorageGlyph(U'\u0644', GlyphForm::Medi)];
    ConvPut(x.partners, e.alternates[0]);
    ConvPut(x.partners, e.out[StorageGlyph(U'\u0627', GlyphForm::Fina)]);
    ConvPut(x.partners, e.out[StorageGlyph(U'\u0627', GlyphForm::Isol)]);
    ConvPut(x.partners, e.out[ShapeOnlyStorage(U'\u0671', GlyphForm::Isol)]);
    const auto lamAlef = glyph::StorageByteOf(U'\u0644', GlyphForm::Isol, U'\u0627');
    x.ligature = lamAlef ? *lamAlef : 0;
    return x;
  }();
  const ExtEncoding& e = ExtTables(4102);
  if (ConvEndLoneCr(call)) return 1;
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (ConvInList(l.drop, c)) return 1;
  if (c == l.lead && ConvInList(l.partners, n1)) return ConvPutEntry(call.out, l.ligature, 2);
  return ConvPutEntry(call.out, e.in[c]);
}

// 4101: 0x90 after one of three letters selects their other form; 0x90,
// 0xA0 and 0x83 write nothing; 0x8A is lam and a kashida.
int ConvImpChar70(ConvCall& call) {
  const ExtEncoding& e = ExtTables(4101);
  if (ConvEndLoneCr(call)) return 1;
  const unsigned char c = call.site.C();
  if (const int r = ConvAlternativeCode(e, call, false)) return r;
  if (c == 0x90 || c == 0xA0 || c == 0x83) return 1;
  if (c == e.pairGlyphCode) {
    ConvPut(call.out, e.in[c]);
    return ConvPutEntry(call.out, e.pairSecondGlyph);
  }
  return ConvPutEntry(call.out, e.in[c]);
}

}  // namespace conv
