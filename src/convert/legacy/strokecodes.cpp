#include "convert/legacy/strokecodes.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/findcharindex.h"
#include "convert/kxconvcodetable.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyentry.h"
#include "foundation/glyphtable.h"

namespace {

unsigned char G(char32_t cp, glyph::GlyphForm form) {
  const auto g = glyph::StorageByteOf(cp, form);
  return g ? *g : 0;
}

// The letters whose forms share a code, in the order of the lists.
constexpr char32_t kLetters[] = {U'\u0628', U'\u062A', U'\u0633', U'\u0634',
                                 U'\u062B', U'\u0646', U'\u06CC'};

// The layout's codes of one form of the first `count` letters, and the
// glyphs of another form in the same order.
std::string Codes(const ExtEncoding& e, int count, glyph::GlyphForm form) {
  std::string codes;
  for (int i = 0; i < count; ++i) ConvPut(codes, e.out[G(kLetters[i], form)]);
  return codes;
}
std::string Glyphs(int count, glyph::GlyphForm form) {
  std::string glyphs;
  for (int i = 0; i < count; ++i) ConvPut(glyphs, G(kLetters[i], form));
  return glyphs;
}

int Put(std::string& out, unsigned char g, int result = 1) {
  ConvPut(out, g);
  return result;
}

// Code 30: the isolated code followed by the stroke is the initial form;
// the stroke, and the second stroke, give nothing of their own.
int Code30(ConvCall& call) {
  const ExtEncoding& e = ExtTables(30);
  static const std::string isolated = Codes(e, 7, glyph::GlyphForm::Isol);
  static const std::string initial = Glyphs(7, glyph::GlyphForm::Init);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  if (c == e.stroke || c == e.stroke2) return 1;
  const int k = FindListIndex(isolated, c);
  if (k >= 0 && n1 == e.stroke) return Put(call.out, ConvParallelEntry(initial, k));
  return Put(call.out, e.in[c]);
}

// Codes 31 and 34: the medial code stands for the final form unless a
// kashida follows; the layout's alternate codes are the final alefs drawn
// with a kashida leading in.
int MedialOrFinal(int code, int leads, int letters, ConvCall& call) {
  const ExtEncoding& e = ExtTables(code);
  const unsigned char c = call.site.C(), n1 = call.site.N(1);
  const std::string medial = Codes(e, letters, glyph::GlyphForm::Medi);
  const std::string final = Glyphs(letters, glyph::GlyphForm::Fina);
  const unsigned char kashida = G(U'\u0640', glyph::GlyphForm::None);
  const std::string_view lead(reinterpret_cast<const char*>(e.alternates.data()),
                              static_cast<std::size_t>(leads));
  if (ConvInList(lead, c)) {
    ConvPut(call.out, kashida);
    return Put(call.out, e.in[c]);
  }
  const int k = FindListIndex(medial, c);
  if (k >= 0 && e.in[n1] != kashida) return Put(call.out, ConvParallelEntry(final, k));
  return Put(call.out, e.in[c]);
}

int Code31(ConvCall& call) { return MedialOrFinal(31, 3, 7, call); }
int Code34(ConvCall& call) { return MedialOrFinal(34, 1, 4, call); }

}  // namespace

void RegisterStrokeCodes(KxConvCodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{30, Code30}, {31, Code31}, {34, Code34}};
  RegisterEntries(table, kEntries);
}
