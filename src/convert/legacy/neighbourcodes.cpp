#include "convert/legacy/neighbourcodes.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/findcharindex.h"
#include "convert/kxconvcodetable.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyentry.h"
#include "foundation/glyphtable.h"

namespace {

using glyph::GlyphForm;

unsigned char G(char32_t cp, GlyphForm form) {
  const auto g = glyph::StorageByteOf(cp, form);
  return g ? *g : 0;
}


int Put(std::string& out, unsigned char g) {
  ConvPut(out, g);
  return 1;
}

enum class Code { C66, C71 };

int Convert(Code code, ConvCall& call) {
  const ExtEncoding& e = ExtTables(code == Code::C66 ? 66 : 71);
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1), n1 = s.N(1);
  std::string& out = call.out;
  if (c == 0x90 || c == 0xA0) return 1;
  // The codes of the glyphs that join the next one (JB) and of those that
  // take a join from the one before (JA).
  std::string jb, ja;
  for (int g = 1; g < 0x100; ++g) {
    const auto b = static_cast<std::uint8_t>(g);
    if (e.out[g] == 0) continue;
    if (glyph::JoinsNext(b) && jb.size() < 31) ConvPut(jb, e.out[g]);
    if (glyph::AcceptsJoin(b) && ja.size() < (code == Code::C66 ? 57u : 58u)) ConvPut(ja, e.out[g]);
  }
  const bool before = s.Pos() > 0 && ConvInList(jb, p1);
  const bool after = n1 != 0 && ConvInList(ja, n1);
  // Keheh, gaf and yeh: before 0x90 (code 66) their joining forms, else
  // (code 71) their forms at the end of a word.
  static constexpr char32_t kThree[] = U"\u06A9\u06AF\u06CC";
  const int three = FindListIndex(ExtCodesOf(e, kThree, GlyphForm::Isol), c);
  if (three >= 0 && (n1 == 0x90) == (code == Code::C66)) {
    const bool joining = code == Code::C66;
    const GlyphForm form = before ? (joining ? GlyphForm::Medi : GlyphForm::Fina)
                                  : (joining ? GlyphForm::Init : GlyphForm::Isol);
    return Put(out, ConvParallelEntry(StorageGlyphsOf(kThree, form), three));
  }
  // Ain and ghain: four forms from both neighbours.
  static constexpr char32_t kFour[] = U"\u0639\u063A";
  const int four = FindListIndex(ExtCodesOf(e, kFour, GlyphForm::Isol), c);
  if (four >= 0 && (after || before)) {
    const GlyphForm form = after ? (before ? GlyphForm::Medi : GlyphForm::Init) : GlyphForm::Fina;
    return Put(out, ConvParallelEntry(StorageGlyphsOf(kFour, form), four));
  }
  // Code 71: seen, sheen, dad and sad drawn with a kashida; sad after a
  // joining glyph in its joined form.
  static constexpr char32_t kSplit[] = U"\u0633\u0634\u0636\u0635";
  const int split = code == Code::C71 ? FindListIndex(ExtCodesOf(e, kSplit, GlyphForm::Isol), c) : -1;
  if (split >= 0) {
    ConvPut(out, split == 3 && before ? G(U'\u0635', GlyphForm::Medi) : e.in[c]);
    return Put(out, G(U'\u0640', GlyphForm::None));
  }
  // Alef and heh after a joining glyph: their final forms.
  static constexpr char32_t kTwo[] = U"\u0627\u0647";
  const int two = FindListIndex(ExtCodesOf(e, kTwo, GlyphForm::Isol), c);
  if (two >= 0 && before) return Put(out, ConvParallelEntry(StorageGlyphsOf(kTwo, GlyphForm::Fina), two));
  return Put(out, e.in[c]);
}

int Code66(ConvCall& call) { return Convert(Code::C66, call); }
int Code71(ConvCall& call) { return Convert(Code::C71, call); }

}  // namespace

void RegisterNeighbourCodes(KxConvCodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{66, Code66}, {71, Code71}};
  RegisterEntries(table, kEntries);
}
