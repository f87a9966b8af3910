#include "convert/legacy/neighbourcodes.h"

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

enum class Code { C66, C71 };

constexpr char32_t kFour[] = U"\u0639\u063A";
constexpr char32_t kSplit[] = U"\u0633\u0634\u0636\u0635";

// The lists of one code over its layout.
struct Tables {
  Tables(Code c, const ExtEncoding& layout) : code(c), e(layout) {}
  Code code;
  const ExtEncoding& e;
  std::string jb, ja;          // 31; 57 (66) or 58 (71)
  std::string two, twoJoined;  // 47 (66) or 46 (71): isolated codes, final forms
  // Keheh, gaf and yeh (their isolated codes are the layout's threeCodes):
  // the glyphs the rule gives them without and after a joining glyph.
  std::string threeFree, threeJoined;
  // Ain and ghain: their isolated codes and their joined forms.
  std::string four, fourFinal, fourMedial, fourInitial;
  // Code 71: seen, sheen, dad and sad drawn with a kashida.
  std::string split;
  unsigned char sadJoined = StorageGlyph(U'\u0635', GlyphForm::Medi);
  unsigned char kashida = StorageGlyph(U'\u0640');
};

// The isolated glyphs of the letters that take a join from the letter
// before them, in byte order, with their final forms.
void IsolatedAndFinal(std::string& isolated, std::string& finals) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    const bool joins = r.join == glyph::Joining::Right || r.join == glyph::Joining::Dual;
    if (r.g < 0x80 || r.kind != glyph::GlyphKind::Letter || r.form != GlyphForm::Isol || !joins) continue;
    if (ConvInList(isolated, static_cast<unsigned char>(r.g))) continue;
    const int fina = convtables::StorageRowByte(r.cp, GlyphForm::Fina, r.cp2);
    isolated.push_back(static_cast<char>(r.g));
    finals.push_back(static_cast<char>(fina != 0 ? fina : r.g));
  }
}

Tables Build(Code code) {
  const bool c66 = code == Code::C66;
  Tables x(code, ExtTables(c66 ? 66 : 71));
  const ExtEncoding& e = x.e;
  // The form bytes stand between two joined glyphs.
  x.jb = ExtCodes(e, FirstJoiningGlyphs(29)) + "\x90\xA0";
  x.ja = ExtCodes(e, FirstJoinedGlyphs(c66 ? 57 : 58));
  std::string isolated, finals;
  IsolatedAndFinal(isolated, finals);
  if (c66) {
    // Code 66 also keeps a kashida after a joining glyph.
    ConvPut(isolated, x.kashida);
    ConvPut(finals, x.kashida);
  }
  x.two = ExtCodes(e, isolated);
  x.twoJoined = finals;
  // Before 0x90 (code 66) their joining forms, else (code 71) their forms
  // at the end of a word.
  x.threeFree = StorageGlyphsOf(kThreeLetters, c66 ? GlyphForm::Init : GlyphForm::Isol);
  x.threeJoined = StorageGlyphsOf(kThreeLetters, c66 ? GlyphForm::Medi : GlyphForm::Fina);
  x.four = ExtCodesOf(e, kFour, GlyphForm::Isol);
  x.fourFinal = StorageGlyphsOf(kFour, GlyphForm::Fina);
  x.fourMedial = StorageGlyphsOf(kFour, GlyphForm::Medi);
  x.fourInitial = StorageGlyphsOf(kFour, GlyphForm::Init);
  if (!c66) x.split = ExtCodesOf(e, kSplit, GlyphForm::Isol);
  return x;
}

int Convert(const Tables& t, ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1), n1 = s.N(1);
  std::string& out = call.out;
  if (c == 0x90 || c == 0xA0) return 1;
  const bool before = ConvInList(t.jb, p1);
  const bool after = ConvInList(t.ja, n1);
  // Keheh, gaf and yeh: before 0x90 (code 66), or not (code 71).
  const int three = FindListIndex(t.e.threeCodes, c);
  if (three >= 0 && (n1 == 0x90) == (t.code == Code::C66)) {
    return ConvPutEntry(out, ConvParallelEntry(before ? t.threeJoined : t.threeFree, three));
  }
  // Ain and ghain: four forms from both neighbours.
  const int four = FindListIndex(t.four, c);
  if (four >= 0 && (after || before)) {
    const std::string& forms = after ? (before ? t.fourMedial : t.fourInitial) : t.fourFinal;
    return ConvPutEntry(out, ConvParallelEntry(forms, four));
  }
  // Code 71: seen, sheen, dad and sad drawn with a kashida; sad after a
  // joining glyph in its joined form.
  const int split = FindListIndex(t.split, c);
  if (split >= 0) {
    ConvPut(out, split == 3 && before ? t.sadJoined : t.e.in[c]);
    return ConvPutEntry(out, t.kashida);
  }
  // An isolated code after a joining glyph: the final form.
  const int two = FindListIndex(t.two, c);
  if (two >= 0 && before) return ConvPutEntry(out, ConvParallelEntry(t.twoJoined, two));
  return ConvPutEntry(out, t.e.in[c]);
}

int Code66(ConvCall& call) {
  static const Tables t = Build(Code::C66);
  return Convert(t, call);
}
int Code71(ConvCall& call) {
  static const Tables t = Build(Code::C71);
  return Convert(t, call);
}

}  // namespace

void RegisterNeighbourCodes(CodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{66, Code66}, {71, Code71}};
  RegisterEntries(table, kEntries);
}

}  // namespace conv
