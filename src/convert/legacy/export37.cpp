// Export 37: language-marked text in code page 1256 (the drivers write
// "/Far/" first). A connecting glyph is followed by a byte that says how it
// joins, so that a reader without shaping keeps the word's joins.

#include "convert/legacy/export37.h"

#include "convert/convbytes.h"
#include "convert/convlatinrun.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/exportlists.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::Storage;
using glyph::GlyphForm;

// Bytes of code page 1256 that no glyph is written as (ں and ڈ).
constexpr unsigned char kFiller = 0x9F;      // joins the next glyph
constexpr unsigned char kJoinedBoth = 0x8F;  // joined on both sides

struct Tables37 {
  // Every byte below 0x80 as it is; the glyphs as the first code page byte
  // of their form.
  ConvMainTable main{};
  std::string fillers;         // 2: kashida, non-joiner
  std::string fillerSuffixed;  // 20: the connecting glyphs of one form for initial and medial
  // 6: the medial, then the initial glyphs of ain, ghain and heh.
  std::string twoSuffixed;
  std::array<unsigned char, 2> suffixes{kJoinedBoth, kFiller};
  // The lam-alef: the lam, then the alef.
  unsigned char special = static_cast<unsigned char>(ExpLamAlef(U'\u0627', GlyphForm::Isol));
  unsigned char specialSuffix = convtables::Cp(U'\u0627');
};

Tables37 MakeTables37() {
  Tables37 t;
  const ConvStringTable& cp = Tables38().main;
  for (std::size_t b = 0; b < t.main.size(); ++b) {
    t.main[b] = b < 0x80 ? static_cast<unsigned char>(b) : (cp[b].empty() ? 0 : static_cast<unsigned char>(cp[b][0]));
  }
  Add(t.fillers, Storage(U'\u0640', GlyphForm::None));
  Add(t.fillers, Storage(U'\u200C', GlyphForm::None));
  for (const GlyphForm form : {GlyphForm::Medi, GlyphForm::Init}) {
    for (const char32_t cp4 : {U'\u0639', U'\u063A', U'\u0647'}) Add(t.twoSuffixed, Storage(cp4, form));
  }
  // Tah and zah have one glyph for every form: nothing says how they join.
  const int tah = Storage(U'\u0637', GlyphForm::Medi), zah = Storage(U'\u0638', GlyphForm::Medi);
  for (const char g : ExpJoiningGlyphs()) {
    const int b = static_cast<unsigned char>(g);
    if (b != tah && b != zah && t.twoSuffixed.find(g) == std::string::npos) Add(t.fillerSuffixed, b);
  }
  return t;
}

}  // namespace

// 0xB1, CR and LF have no rule of their own: they go through the table.
int ConvExpFarChar37(ConvCall& call) {
  static const Tables37 t = MakeTables37();
  if (const int latin = ConvLatinRunStep(call.site, call.out, call.shared, t.main); latin >= 0) return latin;
  const unsigned char c = call.site.C();
  std::string& out = call.out;
  if (ConvInList(t.fillers, c)) {
    ConvPut(out, kFiller);
    return 1;
  }
  ConvPut(out, t.main[c]);
  if (ConvInList(t.fillerSuffixed, c)) {
    ConvPut(out, kFiller);
  } else if (const int k = FindListIndex(t.twoSuffixed, c); k >= 0) {
    ConvPut(out, t.suffixes[k < 3 ? 0 : 1]);
  } else if (c == t.special) {
    ConvPut(out, t.specialSuffix);
  }
  return 1;
}

}  // namespace conv
