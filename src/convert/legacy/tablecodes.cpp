#include "convert/legacy/tablecodes.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/kxconvcodetable.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/extencodings.h"
#include "foundation/glyphtable.h"

namespace {

// How one code reads its layout.
struct TableCode {
  int code;
  int drop;          // this many of the layout's mark codes give nothing
  int split;         // this many split codes: the letter and a kashida
  enum class Side { None, Before, After } neighbour;
  int partners;      // ligature partners after the lead byte
};

constexpr TableCode kCodes[] = {
    {5, 16, 0, TableCode::Side::None, 0},  {6, 14, 0, TableCode::Side::None, 0},
    {7, 14, 0, TableCode::Side::None, 0},  {14, 0, 0, TableCode::Side::None, 0},
    {23, 2, 0, TableCode::Side::None, 0},  {74, 17, 0, TableCode::Side::None, 0},
    {12, 4, 4, TableCode::Side::None, 0},  {75, 17, 4, TableCode::Side::None, 0},
    {16, 0, 4, TableCode::Side::After, 0}, {17, 0, 4, TableCode::Side::Before, 0},
    {18, 0, 4, TableCode::Side::Before, 0}, {20, 0, 4, TableCode::Side::Before, 0},
    {22, 0, 0, TableCode::Side::None, 3},  {24, 0, 0, TableCode::Side::None, 2},
    {26, 0, 0, TableCode::Side::None, 2},
};

const TableCode* Find(int code) {
  for (const TableCode& t : kCodes) {
    if (t.code == code) return &t;
  }
  return nullptr;
}

int Storage(char32_t cp, glyph::GlyphForm form) {
  const auto g = glyph::StorageByteOf(cp, form);
  return g ? *g : 0;
}

// The routine of every code of the table: the code is found by the
// routine that the dispatch called (one adapter per code below).
int Convert(const TableCode& t, ConvCall& call) {
  const ExtEncoding& e = ExtTables(t.code);
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  // Drop: the layout's marks, as many as the code's list holds.
  const int mark = FindListIndex(e.markCodes, c);
  if (mark >= 0 && mark < t.drop) return 1;
  // Split: the alternate codes are letters drawn with a kashida.
  const std::string_view alternates(reinterpret_cast<const char*>(e.alternates.data()), 4);
  const int split = FindListIndex(alternates, c);
  if (split >= 0 && split < t.split) {
    static const char32_t letters[] = {U'\u0633', U'\u0634', U'\u0635', U'\u0636'};
    ConvPut(out, static_cast<unsigned char>(Storage(letters[split], glyph::GlyphForm::Medi)));
    ConvPut(out, static_cast<unsigned char>(Storage(U'\u0640', glyph::GlyphForm::None)));
    return 1;
  }
  // Neighbour: an isolated heh after (or before) a joining glyph takes its
  // joined form.
  const unsigned char hehIsol = e.out[Storage(U'\u0647', glyph::GlyphForm::Isol)];
  if (t.neighbour != TableCode::Side::None && c == hehIsol && c != 0) {
    const unsigned char other = t.neighbour == TableCode::Side::Before ? s.P(1) : n1;
    const unsigned char glyph = e.in[other];
    if (t.neighbour == TableCode::Side::Before && s.Pos() > 0 && glyph::JoinsNext(glyph)) {
      return ConvPut(out, static_cast<unsigned char>(Storage(U'\u0647', glyph::GlyphForm::Fina))), 1;
    }
    if (t.neighbour == TableCode::Side::After && other != 0 && glyph::AcceptsJoin(glyph)) {
      return ConvPut(out, static_cast<unsigned char>(Storage(U'\u0647', glyph::GlyphForm::Init))), 1;
    }
  }
  // Ligature: the lam code before an alef code is the lam-alef glyph.
  if (t.partners > 0 && c == e.out[Storage(U'\u0644', glyph::GlyphForm::Isol)]) {
    static const char32_t alefs[] = {U'\u0627', U'\u0623', U'\u0625'};
    for (int i = 0; i < t.partners; ++i) {
      const int alef = Storage(alefs[i], glyph::GlyphForm::Isol);
      const auto ligature = glyph::StorageByteOf(U'\u0644', glyph::GlyphForm::Isol, alefs[i]);
      if (n1 != 0 && n1 == e.out[alef] && ligature) {
        ConvPut(out, *ligature);
        return 2;
      }
    }
  }
  ConvPut(out, e.in[c]);
  return 1;
}

template <int Code>
int Routine(ConvCall& call) {
  return Convert(*Find(Code), call);
}

}  // namespace

void RegisterTableCodes(KxConvCodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {
      {5, Routine<5>},
      {6, Routine<6>},
      {7, Routine<7>},
      {12, Routine<12>},
      {14, Routine<14>},
      {16, Routine<16>},
      {17, Routine<17>},
      {18, Routine<18>},
      {20, Routine<20>},
      {22, Routine<22>},
      {23, Routine<23>},
      {24, Routine<24>},
      {26, Routine<26>},
      {74, Routine<74>},
      {75, Routine<75>},
  };
  RegisterEntries(table, kEntries);
}
