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

// The lists of one code over its layout.
struct Tables {
  std::string jb, ja;           // 31; 57 (66) or 58 (71)
  std::string two, twoJoined;   // 47 (66) or 46 (71): isolated codes, final forms
};

// The isolated glyphs of the letters that take a join from the letter
// before them, in byte order, with their final forms.
void IsolatedAndFinal(std::string& isolated, std::string& finals) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    const bool joins = r.join == glyph::Joining::Right || r.join == glyph::Joining::Dual;
    if (r.g < 0x80 || r.kind != glyph::GlyphKind::Letter || r.form != GlyphForm::Isol || !joins) continue;
    if (ConvInList(isolated, static_cast<unsigned char>(r.g))) continue;
    int fina = 0;
    for (const glyph::GlyphRow& f : glyph::GlyphRows()) {
      if (f.cp == r.cp && f.cp2 == r.cp2 && f.form == GlyphForm::Fina && f.g > 0) fina = f.g;
    }
    isolated.push_back(static_cast<char>(r.g));
    finals.push_back(static_cast<char>(fina != 0 ? fina : r.g));
  }
}

Tables Build(Code code) {
  const ExtEncoding& e = ExtTables(code == Code::C66 ? 66 : 71);
  Tables x;
  // The form bytes stand between two joined glyphs.
  x.jb = ExtCodes(e, FirstJoiningGlyphs(29)) + "\x90\xA0";
  x.ja = ExtCodes(e, FirstJoinedGlyphs(code == Code::C66 ? 57 : 58));
  std::string isolated, finals;
  IsolatedAndFinal(isolated, finals);
  if (code == Code::C66) {
    // Code 66 also keeps a kashida after a joining glyph.
    ConvPut(isolated, G(U'\u0640', GlyphForm::None));
    ConvPut(finals, G(U'\u0640', GlyphForm::None));
  }
  x.two = ExtCodes(e, isolated);
  x.twoJoined = finals;
  return x;
}

int Convert(Code code, ConvCall& call) {
  static const Tables tables[2] = {Build(Code::C66), Build(Code::C71)};
  const Tables& t = tables[code == Code::C66 ? 0 : 1];
  const ExtEncoding& e = ExtTables(code == Code::C66 ? 66 : 71);
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1), n1 = s.N(1);
  std::string& out = call.out;
  if (c == 0x90 || c == 0xA0) return 1;
  const bool before = ConvInList(t.jb, p1);
  const bool after = ConvInList(t.ja, n1);
  // Keheh, gaf and yeh: before 0x90 (code 66) their joining forms, else
  // (code 71) their forms at the end of a word.
  const int three = FindListIndex(ExtCodesOf(e, kThreeLetters, GlyphForm::Isol), c);
  if (three >= 0 && (n1 == 0x90) == (code == Code::C66)) {
    const bool joining = code == Code::C66;
    const GlyphForm form = before ? (joining ? GlyphForm::Medi : GlyphForm::Fina)
                                  : (joining ? GlyphForm::Init : GlyphForm::Isol);
    return Put(out, ConvParallelEntry(StorageGlyphsOf(kThreeLetters, form), three));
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
  // An isolated code after a joining glyph: the final form.
  const int two = FindListIndex(t.two, c);
  if (two >= 0 && before) return Put(out, ConvParallelEntry(t.twoJoined, two));
  return Put(out, e.in[c]);
}

int Code66(ConvCall& call) { return Convert(Code::C66, call); }
int Code71(ConvCall& call) { return Convert(Code::C71, call); }

}  // namespace

void RegisterNeighbourCodes(KxConvCodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{66, Code66}, {71, Code71}};
  RegisterEntries(table, kEntries);
}
