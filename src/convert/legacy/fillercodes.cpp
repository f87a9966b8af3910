#include "convert/legacy/fillercodes.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/codetable.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyentry.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::StorageGlyph;
using glyph::GlyphForm;

// Code 9: the first fourteen marks give nothing; the stroke before a form
// feed is a kashida; the two pair codes are their final glyph and a sign
// after it (heh with the hamza sign, meem with a kashida).
int Code9(ConvCall& call) {
  const ExtEncoding& e = ExtTables(9);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const int mark = FindListIndex(e.markCodes, c);
  if (mark >= 0 && mark < 14) return 1;
  if (c == e.stroke && n1 == 0x0C) return ConvPutEntry(call.out, StorageGlyph(U'\u0640'), 2);
  if (c == e.pairCodes[0] || c == e.pairCodes[1]) {
    ConvPut(call.out, e.in[c]);
    return ConvPutEntry(call.out, c == e.pairCodes[0] ? StorageGlyph(U'\u0654') : StorageGlyph(U'\u0640'));
  }
  return ConvPutEntry(call.out, e.in[c]);
}

// Code 13.
// The isolated codes of these letters after a glyph that joins the next
// one read as their final form.
constexpr char32_t kJoined[] = U"\u0639\u063A\u0647\u06CC\u0633\u0634\u0635\u0636\u0641\u0642\u0637\u0638";
// The final codes of these letters are always written with a filler byte.
constexpr char32_t kMarked[] = U"\u0627\u062F\u0630\u0631\u0632\u0698\u0648\u0628\u062A\u0646\u06CC\u0645\u0647";

// The sign each group of the marked list adds, by the letter's index.
unsigned char GroupSign(int k) {
  static const char32_t signs[] = {U'\u064E', U'\u0650', U'\u064F', U'\u0651', U'\u0652', U'\u0654'};
  const int group = k < 2 ? 0 : k < 4 ? 1 : k == 4 ? 2 : k < 7 ? 3 : k < 9 ? 4 : 5;
  return StorageGlyph(signs[group]);
}

// The result of a letter written with a filler byte after it: the filler
// is taken without being read, unless the letter ends the text.
int WithFiller(const ConvSite& s) { return s.Pos() + 1 < s.Text().size() ? 2 : 1; }

int Code13(ConvCall& call) {
  const ExtEncoding& e = ExtTables(13);
  static const std::string isolated = ExtCodesOf(e, kJoined, GlyphForm::Isol);
  static const std::string finals = StorageGlyphsOf(kJoined, GlyphForm::Fina);
  static const std::string marked = ExtCodesOf(e, kMarked, GlyphForm::Fina);
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1);
  // The isolated code after a glyph that joins the next one: its final form.
  const int k = FindListIndex(isolated, c);
  if (k >= 0 && s.Pos() > 0 && ConvInList(std::string_view(e.joinNext).substr(0, 22), e.in[p1])) {
    return ConvPutEntry(call.out, ConvParallelEntry(finals, k));
  }
  const int m = FindListIndex(marked, c);
  if (m >= 0) {
    ConvPut(call.out, e.in[c]);
    return ConvPutEntry(call.out, GroupSign(m), WithFiller(s));
  }
  // The alternate codes (final alefs) with a kashida after them.
  const std::string_view alternates(reinterpret_cast<const char*>(e.alternates.data()), 4);
  if (ConvInList(alternates, c)) {
    ConvPut(call.out, e.in[c]);
    return ConvPutEntry(call.out, StorageGlyph(U'\u0640'), WithFiller(s));
  }
  return ConvPutEntry(call.out, e.in[c]);
}

}  // namespace

void RegisterFillerCodes(CodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{9, Code9}, {13, Code13}};
  RegisterEntries(table, kEntries);
}

}  // namespace conv
