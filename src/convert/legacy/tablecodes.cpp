#include "convert/legacy/tablecodes.h"

#include <string>
#include <vector>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/codetable.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/extencodings.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::ShapeOnlyStorage;
using convtables::Storage;
using glyph::GlyphForm;

// How one code reads its layout.
struct TableCode {
  int code;
  std::size_t drop;   // the first entries of the drop catalogue
  std::size_t split;  // the first entries of the split catalogue
  enum class Side { None, Before, After } neighbour;
  std::size_t neighbours;  // size of the neighbour set
  std::size_t partners;    // ligature partners after the lead byte
  bool oneLigature;        // every partner gives the same glyph (code 26)
};

using S = TableCode::Side;
constexpr TableCode kCodes[] = {
    {5, 16, 0, S::None, 0, 0, false},     {6, 14, 0, S::None, 0, 0, false},     {7, 14, 0, S::None, 0, 0, false},
    {14, 0, 0, S::None, 0, 0, false},     {23, 2, 0, S::None, 0, 0, false},     {74, 19, 0, S::None, 0, 0, false},
    {12, 4, 6, S::None, 0, 0, false},     {75, 55, 11, S::None, 0, 0, false},   {16, 0, 11, S::After, 21, 0, false},
    {17, 0, 11, S::Before, 30, 0, false}, {18, 0, 11, S::Before, 30, 0, false}, {20, 0, 11, S::Before, 30, 0, false},
    {22, 0, 0, S::None, 0, 3, false},     {24, 0, 0, S::None, 0, 2, false},     {26, 0, 0, S::None, 0, 4, true},
};

// The lists of one code, computed once from its layout.
struct Tables {
  ConvMainTable main{};
  std::string drop;
  std::string split, extension;  // parallel: T[C] and the glyph after it
  std::string neighbours;
  unsigned char neighbourCode = 0, neighbourGlyph = 0;
  unsigned char lead = 0;
  std::string partners;
  std::vector<std::string> ligatures;
};

// Codes that carry no text in these layouts, in the order the drop lists
// take them: the marks, the strokes, the control bytes, the free codes,
// then glyphs text conversion never writes (the word ligatures, alef wasla
// and the final lam-alef with a hamza below, the one lam-alef glyph the
// split lists leave out).
std::string DropCatalogue(const ExtEncoding& e) {
  std::string codes = e.markCodes;
  ConvPut(codes, e.stroke);
  ConvPut(codes, e.stroke2);
  for (int b = 1; b < 0x20; ++b) {
    if (b != '\t' && b != '\n' && b != '\r') codes.push_back(static_cast<char>(b));
  }
  for (const int b : {0xFD, 0xFE, 0xFF}) {
    if (e.in[b] == 0 && b != e.stroke) codes.push_back(static_cast<char>(b));
  }
  return codes + ExtCodes(e, convtables::List({0x1E, 0x1F, ShapeOnlyStorage(U'\u0671', GlyphForm::Isol),
                                               ShapeOnlyStorage(U'\u0671', GlyphForm::Fina),
                                               ShapeOnlyStorage(U'\u0644', GlyphForm::Fina, U'\u0625')}));
}

Tables Build(const TableCode& t) {
  const ExtEncoding& e = ExtTables(t.code);
  Tables x;
  x.main = e.in;
  x.drop = DropCatalogue(e).substr(0, t.drop);
  const std::vector<ExtSplitCode> split = ExtSplitCatalogue(e);
  for (std::size_t i = 0; i < t.split && i < split.size(); ++i) {
    ConvPut(x.split, split[i].code);
    ConvPut(x.extension, split[i].second);
    x.main[split[i].code] = split[i].first;
  }
  // An isolated heh takes its joined form from the neighbour the code looks
  // at: the initial form before a glyph that joins on both sides (code 16),
  // the final form after a glyph that joins the next one (the stroke
  // included: it is drawn in the join).
  const int heh = Storage(U'\u0647', GlyphForm::Isol);
  x.neighbourCode = e.out[heh];
  if (t.neighbour == S::After) {
    std::string both;
    for (const char g : FirstJoiningGlyphs(256)) {
      if (glyph::AcceptsJoin(static_cast<std::uint8_t>(g)) && both.size() < t.neighbours) both.push_back(g);
    }
    x.neighbours = ExtCodes(e, both);
    x.neighbourGlyph = static_cast<unsigned char>(Storage(U'\u0647', GlyphForm::Init));
  } else if (t.neighbour == S::Before) {
    x.neighbours = ExtCodes(e, FirstJoiningGlyphs(t.neighbours - 1));
    ConvPut(x.neighbours, e.stroke);
    x.neighbourGlyph = static_cast<unsigned char>(Storage(U'\u0647', GlyphForm::Fina));
  }
  // The lam code before an alef code: the lam-alef; storage text writes
  // the lam-alef of an alef with a hamza as the lam and the alef.
  x.lead = e.out[Storage(U'\u0644', GlyphForm::Isol)];
  const int lamAlef = Storage(U'\u0644', GlyphForm::Isol, U'\u0627');
  if (t.oneLigature) {
    // Every code of an alef without hamza or madda.
    x.partners = ExtCodes(e, convtables::List({Storage(U'\u0627', GlyphForm::Isol), Storage(U'\u0627', GlyphForm::Fina),
                                               ShapeOnlyStorage(U'\u0671', GlyphForm::Isol),
                                               ShapeOnlyStorage(U'\u0671', GlyphForm::Fina)}));
    x.ligatures.assign(x.partners.size(), convtables::List({lamAlef}));
  } else if (t.partners > 0) {
    const char32_t alefs[] = {U'\u0627', U'\u0623', U'\u0625'};
    for (std::size_t i = 0; i < t.partners; ++i) {
      ConvPut(x.partners, e.out[Storage(alefs[i], GlyphForm::Isol)]);
      x.ligatures.push_back(
          i == 0 ? convtables::List({lamAlef})
                 : convtables::List({Storage(U'\u0644', GlyphForm::Medi), Storage(alefs[i], GlyphForm::Fina)}));
    }
  }
  return x;
}

// The routine of every code of the table, in the order of its steps: drop,
// split, neighbour, ligature, table.
int Convert(ConvCall& call) {
  const auto& [t, x] = call.TablesAs<FamilyCode<TableCode, Tables>>();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  if (ConvInList(x.drop, c)) return 1;
  const int split = FindListIndex(x.split, c);
  if (split >= 0) {
    ConvPut(out, x.main[c]);
    return ConvPutEntry(out, ConvParallelEntry(x.extension, split));
  }
  if (t.neighbour != S::None && c == x.neighbourCode) {
    // P1 is a space before the start of the text, which joins nothing.
    const unsigned char other = t.neighbour == S::Before ? s.P(1) : n1;
    if (ConvInList(x.neighbours, other)) return ConvPutEntry(out, x.neighbourGlyph);
  }
  if (!x.partners.empty() && c == x.lead) {
    const int k = FindListIndex(x.partners, n1);
    if (k >= 0) {
      out += x.ligatures[static_cast<std::size_t>(k)];
      return 2;
    }
  }
  return ConvPutEntry(out, x.main[c]);
}

}  // namespace

void RegisterTableCodes(CodeTable& table) { RegisterFamily(table, kCodes, Build, Convert); }

}  // namespace conv
