#include "convert/legacy/strokecodes.h"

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

using glyph::GlyphForm;

// The letters whose forms share a code, in the order of the lists; a code
// takes the first `count` of them.
constexpr char32_t kLetters[] = {U'\u0628', U'\u062A', U'\u0633', U'\u0634', U'\u062B', U'\u0646', U'\u06CC'};
std::u32string_view Letters(std::size_t count) { return {kLetters, count}; }

// Code 30: the isolated code followed by the stroke is the initial form;
// the stroke, and the second stroke, give nothing of their own.
int Code30(ConvCall& call) {
  const ExtEncoding& e = ExtTables(30);
  static const std::string isolated = ExtCodesOf(e, Letters(7), GlyphForm::Isol);
  static const std::string initial = StorageGlyphsOf(Letters(7), GlyphForm::Init);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (c == e.stroke || c == e.stroke2) return 1;
  const int k = FindListIndex(isolated, c);
  if (k >= 0 && n1 == e.stroke) return ConvPutEntry(call.out, ConvParallelEntry(initial, k));
  return ConvPutEntry(call.out, e.in[c]);
}

// Codes 31 and 34: the medial code stands for the final form unless a
// kashida follows; the layout's alternate codes are the final alefs drawn
// with a kashida leading in.
struct MedialOrFinal {
  MedialOrFinal(int code, std::size_t leads, std::size_t letters)
      : e(ExtTables(code)),
        lead(reinterpret_cast<const char*>(e.alternates.data()), leads),
        medial(ExtCodesOf(e, Letters(letters), GlyphForm::Medi)),
        final(StorageGlyphsOf(Letters(letters), GlyphForm::Fina)) {}

  int operator()(ConvCall& call) const {
    const unsigned char c = call.site.C(), n1 = call.site.N(1);
    if (ConvInList(lead, c)) {
      ConvPut(call.out, kashida);
      return ConvPutEntry(call.out, e.in[c]);
    }
    const int k = FindListIndex(medial, c);
    if (k >= 0 && e.in[n1] != kashida) return ConvPutEntry(call.out, ConvParallelEntry(final, k));
    return ConvPutEntry(call.out, e.in[c]);
  }

  const ExtEncoding& e;
  std::string_view lead;
  std::string medial, final;
  unsigned char kashida = convtables::StorageGlyph(U'\u0640');
};

int Code31(ConvCall& call) {
  static const MedialOrFinal rule(31, 3, 7);
  return rule(call);
}
int Code34(ConvCall& call) {
  static const MedialOrFinal rule(34, 1, 4);
  return rule(call);
}

}  // namespace

void RegisterStrokeCodes(CodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{30, Code30}, {31, Code31}, {34, Code34}};
  RegisterEntries(table, kEntries);
}

}  // namespace conv
