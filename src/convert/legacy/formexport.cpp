#include "convert/legacy/formexport.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/extencodings.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::StorageGlyph;
using glyph::GlyphForm;

bool IsLetter(int g) { return glyph::StorageKind(static_cast<std::uint8_t>(g)) == glyph::GlyphKind::Letter; }

// Storage bytes that hold no glyph: the sets whose glyphs are fewer than
// the routine's tables hold are completed with them, so that they change
// nothing on real text.
std::string Unused(std::size_t count) {
  std::string bytes;
  for (int g = 0x80; g < 0x100 && bytes.size() < count; ++g) {
    if (!glyph::StorageRow(static_cast<std::uint8_t>(g))) Add(bytes, g);
  }
  return bytes;
}

struct Tables41 {
  const ExtEncoding& e = ExtTables(41);
  std::string marks = e.marks;  // the transparent set (17)
  std::string jb, ja;           // 45 and 82
  // A kashida after one of these connecting glyphs is the layout's stroke.
  std::string strokeAfter =
      StorageGlyphsOf(U"\u0633\u0634\u0635\u0636\u0637\u0638\u0641\u0642\u06A9\u06AF\u0644", GlyphForm::Medi);
  // The final alef and alef with madda after a connecting glyph other than
  // lam's are the layout's alternate codes.
  std::string alternateAlefs = StorageGlyphsOf(U"\u0627\u0622", GlyphForm::Fina);
  std::string alternateAfter;  // 27
  unsigned char lam = StorageGlyph(U'\u0644', GlyphForm::Medi);
  std::string partners = StorageGlyphsOf(U"\u0622\u0623\u0625", GlyphForm::Fina);
  std::string ligatureJoined, ligaturePlain;
  // Ain and ghain written isolated: their form from both neighbours.
  std::string four = StorageGlyphsOf(U"\u0639\u063A", GlyphForm::Isol);
  std::string finals = ExtCodesOf(e, U"\u0639\u063A", GlyphForm::Fina);
  std::string medials = ExtCodesOf(e, U"\u0639\u063A", GlyphForm::Medi);
  std::string initials = ExtCodesOf(e, U"\u0639\u063A", GlyphForm::Init);
  std::string two, joinedForms;  // 52

  Tables41() {
    for (int g = 0x80; g < 0xFF; ++g) {
      const auto b = static_cast<std::uint8_t>(g);
      if (glyph::JoinsNext(b)) Add(jb, g);
      if (glyph::AcceptsJoin(b)) Add(ja, g);
      if (glyph::JoinsNext(b) && IsLetter(g) && g != lam) Add(alternateAfter, g);
    }
    jb += Unused(45 - jb.size());
    ja += Unused(82 - ja.size());
    for (const char32_t alef : {U'\u0622', U'\u0623', U'\u0625'}) {
      ligaturePlain += static_cast<char>(e.out[convtables::ShapeOnlyStorage(U'\u0644', GlyphForm::Isol, alef)]);
      ligatureJoined += static_cast<char>(e.out[convtables::ShapeOnlyStorage(U'\u0644', GlyphForm::Fina, alef)]);
    }
    // The glyphs with a joined form of their own (isolated and final,
    // initial and medial at different bytes), then, to the list's size,
    // letters whose joined form is the same glyph.
    std::string same;
    for (int g = 0x80; g < 0xFF; ++g) {
      const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
      if (!row || !IsLetter(g) || ConvInList(four, static_cast<unsigned char>(g))) continue;
      const GlyphForm joined =
          row->form == GlyphForm::Init || row->form == GlyphForm::Medi ? GlyphForm::Medi : GlyphForm::Fina;
      const unsigned char form = StorageGlyph(row->cp, joined, row->cp2);
      if (form != 0 && form != g && (row->form == GlyphForm::Isol || row->form == GlyphForm::Init)) {
        Add(two, g);
        Add(joinedForms, e.out[form]);
      } else {
        Add(same, g);
      }
    }
    for (std::size_t i = 0; two.size() < 52 && i < same.size(); ++i) {
      Add(two, static_cast<unsigned char>(same[i]));
      Add(joinedForms, e.out[static_cast<unsigned char>(same[i])]);
    }
  }
};

}  // namespace

int ConvExpChar41(ConvCall& call) {
  static const Tables41 t;
  const ExtEncoding& e = t.e;
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1), n1 = s.N(1);
  std::string& out = call.out;
  if (c == 0xB1) {
    out += "\r\n";
    return 1;
  }
  if (c >= 0x21 && c <= 0x7F) return ConvPutEntry(out, c);
  if (c == StorageGlyph(U'\u0640') && ConvInList(t.strokeAfter, p1)) return ConvPutEntry(out, e.stroke);
  const int alternate = FindListIndex(t.alternateAlefs, c);
  if (alternate >= 0 && ConvInList(t.alternateAfter, p1)) {
    return ConvPutEntry(out, e.alternates[static_cast<std::size_t>(alternate)]);
  }
  // The allah ligature is drawn after the alef of the word.
  if (c == 0x1E) {
    ConvPut(out, e.out[StorageGlyph(U'\u0627', GlyphForm::Isol)]);
    return ConvPutEntry(out, e.out[c]);
  }
  const int partner = c == t.lam ? FindListIndex(t.partners, n1) : -1;
  if (partner >= 0) {
    return ConvPutEntry(out, ConvParallelEntry(ConvInList(t.jb, p1) ? t.ligatureJoined : t.ligaturePlain, partner), 2);
  }
  const bool after = ConvJoinsPastMarks(t.ja, t.marks, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(t.jb, t.marks, [&](int k) { return s.P(k); });
  const int four = FindListIndex(t.four, c);
  if (four >= 0 && (after || before)) {
    const std::string& forms = after ? (before ? t.medials : t.initials) : t.finals;
    return ConvPutEntry(out, ConvParallelEntry(forms, four));
  }
  const int two = FindListIndex(t.two, c);
  if (two >= 0 && before) return ConvPutEntry(out, ConvParallelEntry(t.joinedForms, two));
  return ConvPutEntry(out, e.out[c]);
}

}  // namespace conv
