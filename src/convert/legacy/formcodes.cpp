#include "convert/legacy/formcodes.h"

#include <string>
#include <vector>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/codetable.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::StorageGlyph;
using glyph::GlyphForm;

// Codes of the layout that give nothing of their own: the hamza sign after
// a letter (X1) and the mark prefix (X2), after which a mark's code follows.
constexpr unsigned char kHamzaSign = ZarDocTables::kHamzaSign, kNothing = ZarDocTables::kMarkPrefix;

// The forms a letter of the layout is written in: the form it has when no
// letter before joins it (isolated, or initial before a letter that takes
// the join), with the form it takes after a joining letter.
struct LeftForm {
  unsigned char glyph, joined;
};

std::vector<LeftForm> LeftForms(const ZarDocTables& z) {
  std::vector<LeftForm> forms;
  auto joinedForm = [](const glyph::GlyphRow& r, GlyphForm form) {
    const int g = convtables::StorageRowByte(r.cp, form, r.cp2);
    return static_cast<unsigned char>(g != 0 ? g : r.g);
  };
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    const bool joins = r.join == glyph::Joining::Right || r.join == glyph::Joining::Dual;
    const bool left = r.form == GlyphForm::Isol || (r.form == GlyphForm::Init && r.join == glyph::Joining::Dual);
    if (r.g < 0x80 || r.kind != glyph::GlyphKind::Letter || !joins || !left) continue;
    const auto g = static_cast<unsigned char>(r.g);
    // A glyph the layout writes with another glyph's code (the Arabic yeh
    // as the yeh and a sign) is read as that glyph.
    if (z.fromDoc[z.toDoc[g]] != g) continue;
    bool seen = false;
    for (const LeftForm& f : forms) seen = seen || f.glyph == g;
    if (!seen) forms.push_back({g, joinedForm(r, r.form == GlyphForm::Isol ? GlyphForm::Fina : GlyphForm::Medi)});
  }
  return forms;
}

// How one code reads the layout.
struct FormCode {
  int code;
  std::size_t ja, two;
  enum class Extra { None, Ligature, Hamza, HamzaAndSplit } extra;
};

using E = FormCode::Extra;
constexpr FormCode kCodes[] = {
    {21, 58, 49, E::None},          {27, 65, 48, E::Ligature}, {29, 56, 46, E::Hamza},
    {33, 56, 45, E::HamzaAndSplit}, {35, 56, 47, E::Hamza},
};

struct Tables {
  std::string jb, ja;
  std::string four;                    // 2: ain, ghain
  std::string medial, initial, final;  // 2 each
  std::string two, twoJoined;
  unsigned char lead = 0;  // 27: lam before an alef
  std::string partners;    // 3
  std::vector<std::string> pairPlain, pairJoined;
  std::string hamzaLetters;  // 7: a letter and the hamza sign
  std::vector<std::string> hamzaPlain, hamzaJoined;
  std::string split, splitBase, extension;  // 5 (33)
};

Tables Build(const FormCode& t) {
  const ZarDocTables& z = ZarDocLayout();
  auto zar = [&z](std::string_view glyphs) {
    std::string codes;
    for (const char g : glyphs) ConvPut(codes, z.toDoc[static_cast<unsigned char>(g)]);
    return codes;
  };
  Tables x;
  // The glyphs that join the next one, and the yeh with the hamza over it.
  x.jb = zar(FirstJoiningGlyphs(29)) + z.listF.substr(0, 1);
  const std::vector<LeftForm> forms = LeftForms(z);
  std::string left;
  for (const LeftForm& f : forms) left.push_back(static_cast<char>(f.glyph));
  ConvPut(left, StorageGlyph(U'\u0640', GlyphForm::None));
  x.ja = zar(left.substr(0, t.ja));
  x.four = zar(StorageGlyphsOf(U"\u0639\u063A", GlyphForm::Isol));
  x.medial = StorageGlyphsOf(U"\u0639\u063A", GlyphForm::Medi);
  x.initial = StorageGlyphsOf(U"\u0639\u063A", GlyphForm::Init);
  x.final = StorageGlyphsOf(U"\u0639\u063A", GlyphForm::Fina);
  // The codes whose joined form is another glyph first, then those whose
  // joined form is the same glyph.
  std::string glyphs, joined;
  for (const bool differs : {true, false}) {
    for (const LeftForm& f : forms) {
      if ((f.glyph != f.joined) == differs && glyphs.size() < t.two) {
        glyphs.push_back(static_cast<char>(f.glyph));
        joined.push_back(static_cast<char>(f.joined));
      }
    }
  }
  x.two = zar(glyphs);
  x.twoJoined = joined;
  const unsigned char lam = StorageGlyph(U'\u0644', GlyphForm::Medi);
  if (t.extra == E::Ligature) {
    // Lam before an alef: the lam-alef; storage writes the lam-alef of an
    // alef with a madda or a hamza as the lam and the final alef.
    x.lead = z.toDoc[lam];
    for (const char32_t alef : {U'\u0627', U'\u0622', U'\u0623'}) {
      ConvPut(x.partners, z.toDoc[StorageGlyph(alef, GlyphForm::Isol)]);
      const auto lamAlef = glyph::StorageByteOf(U'\u0644', GlyphForm::Isol, alef);
      const std::string pair =
          lamAlef ? convtables::List({*lamAlef}) : convtables::List({lam, StorageGlyph(alef, GlyphForm::Fina)});
      x.pairPlain.push_back(pair);
      x.pairJoined.push_back(pair);
    }
  }
  if (t.extra == E::Hamza || t.extra == E::HamzaAndSplit) {
    const unsigned char yehHamza = StorageGlyph(U'\u0626', GlyphForm::Isol),
                        yehHamzaFinal = StorageGlyph(U'\u0626', GlyphForm::Fina);
    const unsigned char sign = StorageGlyph(U'\u0654', GlyphForm::None);
    struct Row {
      unsigned char letter;
      std::string plain, joinedForm;
    };
    const Row rows[] = {
        {StorageGlyph(U'\u06CC', GlyphForm::Isol), convtables::List({yehHamza}), convtables::List({yehHamzaFinal})},
        {StorageGlyph(U'\u06CC', GlyphForm::Init), convtables::List({StorageGlyph(U'\u06CC', GlyphForm::Init), sign}),
         convtables::List({StorageGlyph(U'\u06CC', GlyphForm::Medi), sign})},
        {StorageGlyph(U'\u0627', GlyphForm::Isol), convtables::List({StorageGlyph(U'\u0623', GlyphForm::Isol)}),
         convtables::List({StorageGlyph(U'\u0623', GlyphForm::Fina)})},
        {StorageGlyph(U'\u0648', GlyphForm::Isol), convtables::List({StorageGlyph(U'\u0624', GlyphForm::Isol)}),
         convtables::List({StorageGlyph(U'\u0624', GlyphForm::Fina)})},
        {StorageGlyph(U'\u0647', GlyphForm::Isol), convtables::List({StorageGlyph(U'\u0647', GlyphForm::Isol), sign}),
         convtables::List({StorageGlyph(U'\u0647', GlyphForm::Fina), sign})},
        {StorageGlyph(U'\u0649', GlyphForm::Isol), convtables::List({yehHamza}), convtables::List({yehHamzaFinal})},
        {StorageGlyph(U'\u064A', GlyphForm::Isol), convtables::List({yehHamza}), convtables::List({yehHamzaFinal})},
    };
    for (const Row& r : rows) {
      ConvPut(x.hamzaLetters, z.toDoc[r.letter]);
      x.hamzaPlain.push_back(r.plain);
      x.hamzaJoined.push_back(r.joinedForm);
    }
  }
  if (t.extra == E::HamzaAndSplit) {
    // Letters drawn as a base and an extension stroke.
    constexpr char32_t kSplit[] = U"\u0633\u0634\u0635\u0636\u0641";
    x.split = zar(StorageGlyphsOf(kSplit, GlyphForm::Isol));
    x.splitBase = StorageGlyphsOf(kSplit, GlyphForm::Medi);
    for (std::size_t i = 0; i < x.split.size(); ++i) ConvPut(x.extension, StorageGlyph(U'\u0640', GlyphForm::None));
  }
  return x;
}

int Convert(ConvCall& call) {
  const auto& [t, x] = call.TablesAs<FamilyCode<FormCode, Tables>>();
  const ZarDocTables& z = ZarDocLayout();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1), n1 = s.N(1);
  std::string& out = call.out;
  const bool before = ConvInList(x.jb, p1);
  if (t.extra != E::None && (c == kHamzaSign || c == kNothing)) return 1;
  if (t.extra == E::Ligature && c == x.lead) {
    const int k = FindListIndex(x.partners, n1);
    if (k >= 0) {
      out += (before ? x.pairJoined : x.pairPlain)[static_cast<std::size_t>(k)];
      return 2;
    }
  }
  if (t.extra == E::Hamza || t.extra == E::HamzaAndSplit) {
    const int k = FindListIndex(x.hamzaLetters, c);
    if (k >= 0 && n1 == kHamzaSign) {
      out += (before ? x.hamzaJoined : x.hamzaPlain)[static_cast<std::size_t>(k)];
      return 1;  // the sign is dropped on its own
    }
  }
  if (t.extra == E::HamzaAndSplit) {
    const int k = FindListIndex(x.split, c);
    if (k >= 0) {
      ConvPut(out, before ? ConvParallelEntry(x.splitBase, k) : z.fromDoc[c]);
      ConvPut(out, ConvParallelEntry(x.extension, k));
      return 1;
    }
  }
  // Ain and ghain: medial or initial before a letter that takes the join,
  // final after a joining letter.
  const int four = FindListIndex(x.four, c);
  if (four >= 0) {
    if (ConvInList(x.ja, n1)) return ConvPut(out, ConvParallelEntry(before ? x.medial : x.initial, four)), 1;
    if (before) return ConvPut(out, ConvParallelEntry(x.final, four)), 1;
  }
  const int two = FindListIndex(x.two, c);
  if (two >= 0 && before) {
    ConvPut(out, ConvParallelEntry(x.twoJoined, two));
    return 1;
  }
  if (c < 0x20) {
    out.push_back(static_cast<char>(c));
    return 1;
  }
  ConvPut(out, z.fromDoc[c]);
  return 1;
}

}  // namespace

void RegisterFormCodes(CodeTable& table) { RegisterFamily(table, kCodes, Build, Convert); }

}  // namespace conv
