#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/extroutines.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

namespace {

// The external byte of each glyph of a list.
std::string Codes(const ExtEncoding& e, std::string_view glyphs) {
  std::string codes;
  for (const char g : glyphs) ConvPut(codes, e.out[static_cast<unsigned char>(g)]);
  return codes;
}

int Put(std::string& out, unsigned char glyph) {
  ConvPut(out, glyph);
  return 1;
}

// What the visual imports share: the strokes vanish, the alternate codes
// of the form list and the glyph of a split glyph read as their glyph.
int VisualRest(const ExtEncoding& e, unsigned char c, std::string& out) {
  if (c == e.stroke || c == e.stroke2) return 1;
  return Put(out, e.in[c]);
}

}  // namespace

// 4098: a split glyph and its stroke; the pair codes are two glyphs.
int ConvImpChar32(ConvCall& call) {
  const ExtEncoding& e = ExtTables(4098);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int k = FindListIndex(Codes(e, e.splitGlyphs), c);
  if (k >= 0 && n1 == e.stroke) return Put(call.out, ConvParallelEntry(e.splitGlyphs, k));
  if (c == e.stroke || c == e.stroke2) return 1;
  const int pair = FindListIndex(std::string_view(reinterpret_cast<const char*>(e.pairCodes.data()), 2), c);
  if (pair >= 0) {
    ConvPut(call.out, ConvParallelEntry(e.pairLeads, pair));
    return Put(call.out, e.in[c]);
  }
  return Put(call.out, e.in[c]);
}

// 4104: the pair codes are the lead glyph and its partner; a mark after a
// pair code goes between the two.
int ConvImpChar8(ConvCall& call) {
  const ExtEncoding& e = ExtTables(4104);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int pair = FindListIndex(std::string_view(reinterpret_cast<const char*>(e.pairCodes.data()), 2), c);
  if (pair >= 0) {
    ConvPut(call.out, ConvParallelEntry(e.pairLeads, pair));
    if (pair > 0 && ConvInList(e.markCodes, n1)) {
      ConvPut(call.out, e.in[n1]);
      ConvPut(call.out, e.in[c]);
      return 2;
    }
    return Put(call.out, e.in[c]);
  }
  return VisualRest(e, c, call.out);
}

// 4103: an isolated alef after a joining glyph takes its final form.
int ConvImpChar19(ConvCall& call) {
  const ExtEncoding& e = ExtTables(4103);
  const unsigned char c = call.site.C();
  if (c == e.stroke) return 1;
  const Code1Tables& cp = Tables1();
  std::string isolated, finals;
  for (std::size_t i = 0; i < cp.alefList.size(); ++i) {
    ConvPut(isolated, e.out[cp.main[static_cast<unsigned char>(cp.alefList[i])]]);
    ConvPut(finals, static_cast<unsigned char>(cp.finalAlefs[i]));
  }
  const int k = FindListIndex(isolated, c);
  if (k >= 0 && ConvInList(e.joinNext, e.in[call.site.P(1)])) {
    return Put(call.out, ConvParallelEntry(finals, k));
  }
  return VisualRest(e, c, call.out);
}

// 4102: the first pair code before an alternate code is the lead glyph.
int ConvImpChar25(ConvCall& call) {
  const ExtEncoding& e = ExtTables(4102);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (c == e.stroke || c == e.stroke2) return 1;
  const std::string_view alternates(reinterpret_cast<const char*>(e.alternates.data()), 4);
  if (c == e.pairCodes[0] && ConvInList(alternates, n1)) {
    Put(call.out, static_cast<unsigned char>(e.pairLeads[0]));
    return 2;
  }
  return VisualRest(e, c, call.out);
}

// 4101: 0x90 after one of three letters selects their other form; 0x90,
// 0xA0 and 0x83 write nothing; 0x8A is lam and a kashida.
int ConvImpChar70(ConvCall& call) {
  const ExtEncoding& e = ExtTables(4101);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  std::string three, other;
  for (char32_t cp : {U'\u06A9', U'\u06AF', U'\u06CC'}) {
    const glyph::GlyphForm isol = glyph::GlyphForm::Isol, medi = glyph::GlyphForm::Medi;
    ConvPut(three, e.out[*glyph::StorageByteOf(cp, isol)]);
    ConvPut(other, *glyph::StorageByteOf(cp, medi));
  }
  const int k = FindListIndex(three, c);
  if (k >= 0 && n1 == 0x90) return Put(call.out, ConvParallelEntry(other, k));
  if (c == 0x90 || c == 0xA0 || c == 0x83) return 1;
  if (c == e.pairGlyphCode) {
    ConvPut(call.out, e.in[c]);
    return Put(call.out, e.pairSecondGlyph);
  }
  return VisualRest(e, c, call.out);
}

namespace {

constexpr unsigned char kZwj = 0x9E, kLrm = 0xFD, kRlm = 0xFE, kShadda = 0xF8;
constexpr unsigned char kLam = 0xE1, kAlef = 0xC7;

}  // namespace

// What 4099 and 4109 add to code page 1256 before its own import.
int ConvLogicalImport(ConvCall& call, std::string_view drop, bool lamAlefAny) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  if (ConvInList(drop, c)) return 1;
  if (c >= 0x80 || c < 0x20) *call.state = 0;
  if (c == '\t') {
    call.out += "   ";
    return 1;
  }
  if (c == '\r' && n1 != '\n') {
    call.out += "\r\n";
    return 1;
  }
  const Code1Tables& cp = Tables1(call.option == 1 ? ConvLanguage::Arabic : ConvLanguage::Persian);
  if (c == kLam && (n1 == kAlef || (lamAlefAny && FindListIndex(cp.alefList, n1) >= 0))) {
    return Put(call.out, cp.lamAlef) + 1;
  }
  if (c == kShadda) {
    const int k = FindListIndex(cp.transparent, n1);
    if (k >= 0 && ConvParallelEntry(cp.shaddaCombined, k) != 0) {
      return Put(call.out, ConvParallelEntry(cp.shaddaCombined, k)) + 1;
    }
  }
  return ConvImpCp1256Char1(s, call.out, call.state, call.shared, call.option);
}

int ConvImpChar82(ConvCall& call) {
  static const std::string drop{static_cast<char>(kZwj), static_cast<char>(kLrm),
                                static_cast<char>(kRlm)};
  return ConvLogicalImport(call, drop, true);
}

int ConvImpChar83(ConvCall& call) {
  static const std::string drop{static_cast<char>(kZwj), static_cast<char>(kRlm)};
  return ConvLogicalImport(call, drop, false);
}
