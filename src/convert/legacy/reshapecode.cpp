#include "convert/legacy/reshapecode.h"

#include <array>
#include <string>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/specialglyphs.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::StorageGlyph;
using glyph::GlyphForm;

// Bytes of the glyph text that these rules name.
constexpr unsigned char kBackspace = 0x08, kNoMark = 0x18, kWildcard = 0x1D, kCaption = 0x19;
constexpr unsigned char kFormatOnly = 0xC4, kParagraph = 0xB1;

struct Tables3 {
  const ExtEncoding& e = ExtTables(3);
  // Nothing for TAB, the backspace, the no-mark separator, the format-only
  // glyph and the non-joiner (the layout draws its forms; the non-joiner
  // still keeps its neighbours apart).
  std::string drop = {static_cast<char>(kBackspace), static_cast<char>(kNoMark), static_cast<char>(kFormatOnly),
                      static_cast<char>(StorageGlyph(U'\u200C'))};
  std::string tr;      // 20: the marks and the three invisible bytes dropped
  std::string jb, ja;  // 30 and 48
  // With the option 0 the wildcard (a letter left open) and the invisible
  // bytes join both neighbours, the backspace the glyph after it.
  std::string joinOption0 = {static_cast<char>(kWildcard), static_cast<char>(kNoMark), static_cast<char>(kFormatOnly)};
  std::string joinBeforeOption0 = joinOption0 + static_cast<char>(kBackspace);
  std::string ja0, jb0;  // JA and JB of the option 0: with those bytes
  // Option 0: the kashida gives nothing; seen and sheen before it are the
  // layout's stretched letters (its first two alternate codes).
  unsigned char kashida = StorageGlyph(U'\u0640'), seen = StorageGlyph(U'\u0633', GlyphForm::Medi),
                sheen = StorageGlyph(U'\u0634', GlyphForm::Medi);
  // Option 0: keheh, the Persian yeh and alef maksura as the Arabic letters
  // and forms: keheh by the glyph before it, the others by the one after it.
  std::string arabicFrom = StorageGlyphsOf(U"\u06A9", GlyphForm::Isol) + StorageGlyphsOf(U"\u06CC", GlyphForm::Isol) +
                           StorageGlyphsOf(U"\u06CC", GlyphForm::Fina) + StorageGlyphsOf(U"\u0649", GlyphForm::Isol) +
                           StorageGlyphsOf(U"\u0649", GlyphForm::Fina);
  std::string arabicTo;  // 10
  // Lam and the final alefs: the lam-alef with hamza is a ligature of the
  // layout; with a nonzero option they are written as two glyphs.
  unsigned char lam = StorageGlyph(U'\u0644', GlyphForm::Medi);
  std::string alefsAfterLam = StorageGlyphsOf(U"\u0627\u0622\u0623\u0625", GlyphForm::Fina);
  unsigned char hamzaAlef = StorageGlyph(U'\u0623', GlyphForm::Fina);
  unsigned char ligaturePlain = e.out[convtables::ShapeOnlyStorage(U'\u0644', GlyphForm::Isol, U'\u0623')];
  unsigned char ligatureJoined = e.out[convtables::ShapeOnlyStorage(U'\u0644', GlyphForm::Fina, U'\u0623')];
  // The layout has one lam glyph before an alef, joined or not.
  std::array<unsigned char, 4> lamBeforeAlef{e.out[lam], e.out[lam], e.out[lam], e.out[lam]};
  // Lam and final heh: the layout's first pair code.
  unsigned char finalHeh = StorageGlyph(U'\u0647', GlyphForm::Fina);
  // Three final forms drawn with the layout's stroke leading in.
  std::string strokeBefore = StorageGlyphsOf(U"\u0647\u0639\u063A", GlyphForm::Fina);
  // Alefs written isolated after a joining glyph: their final forms.
  std::string isolatedAlefs = StorageGlyphsOf(U"\u0622\u0627\u0623\u0625", GlyphForm::Isol);
  std::string finalAlefs = ExtCodesOf(e, U"\u0622\u0627\u0623\u0625", GlyphForm::Fina);
  // Letters written isolated that the neighbours give another form.
  std::string four = StorageGlyphsOf(U"\u0639\u063A\u0647\u06CC\u064A", GlyphForm::Isol);
  std::string fourForms;        // final, medial, initial
  std::string two, connecting;  // 21
  // The special glyphs written out in the layout: the words of the word
  // glyphs; the lam-alef glyphs are ligatures of the layout, so their own
  // codes.
  std::array<std::string, 9> expansions;

  Tables3() {
    for (int g = 1; g < 0x20; ++g) {
      if (glyph::IsStorageMark(static_cast<std::uint8_t>(g))) Add(tr, g);
    }
    tr += drop.substr(0, 3);
    for (int g = 0x80; g < 0x100; ++g) {
      if (glyph::JoinsNext(static_cast<std::uint8_t>(g))) Add(jb, g);
    }
    Add(jb, 0xFF);  // a byte storage text never holds, to the set's size
    ja = jb;
    for (int g = 0x80; g < 0x100; ++g) {
      const auto b = static_cast<std::uint8_t>(g);
      const glyph::GlyphRow* row = glyph::StorageRow(b);
      if (row && row->role != glyph::GlyphRole::ShapeOnly && glyph::StorageJoining(b) == glyph::Joining::Right) {
        Add(ja, g);
      }
    }
    ja0 = ja + joinOption0;
    jb0 = jb + joinBeforeOption0;
    // keheh as kaf; the Persian yeh as the Arabic one; alef maksura as it
    // is, its connecting glyph the yeh's.
    const char32_t arabic[][2] = {
        {U'\u0643', 0}, {U'\u064A', U'\u06CC'}, {U'\u064A', U'\u06CC'}, {U'\u0649', U'\u06CC'}, {U'\u0649', U'\u06CC'}};
    // Entry 0 by the glyph before (isolated, final), the others by the glyph
    // after (their own form, the connecting glyph).
    Add(arabicTo, e.out[StorageGlyph(arabic[0][0], GlyphForm::Isol)]);
    Add(arabicTo, e.out[StorageGlyph(arabic[0][0], GlyphForm::Fina)]);
    const GlyphForm own[] = {GlyphForm::Isol, GlyphForm::Isol, GlyphForm::Fina, GlyphForm::Isol, GlyphForm::Fina};
    for (int k = 1; k < 5; ++k) {
      Add(arabicTo, e.out[StorageGlyph(arabic[k][0], own[k])]);
      Add(arabicTo, e.out[StorageGlyph(arabic[k][1], GlyphForm::Medi)]);
    }
    for (const char32_t cp : {U'\u0639', U'\u063A', U'\u0647', U'\u06CC', U'\u064A'}) {
      for (const GlyphForm form : {GlyphForm::Fina, GlyphForm::Medi, GlyphForm::Init})
        Add(fourForms, e.out[StorageGlyph(cp, form)]);
    }
    // The two-form letters written in their free glyph, alef maksura and
    // the Arabic kaf: their connecting glyph before a joining one.
    static constexpr char32_t kTwo[] =
        U"\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u0633\u0634\u0635\u0636\u0641\u0642\u06A9\u06AF"
        U"\u0644\u0645\u0646\u0649\u0643";
    two = StorageGlyphsOf(kTwo, GlyphForm::Isol);
    connecting = ExtCodesOf(e, kTwo, GlyphForm::Medi);
    const char* utf8[] = {
        "\u0627\u0644\u0644\u0647",
        "\u0635\u0644\u06CC \u0627\u0644\u0644\u0647 \u0639\u0644\u06CC\u0647 \u0648 \u0622\u0644\u0647"};
    for (std::size_t i = 0; i < 2; ++i) {
      for (const char g : glyph::Utf8ToGlyphs(utf8[i]).glyphs)
        expansions[i] += static_cast<char>(Out(static_cast<unsigned char>(g)));
    }
    for (std::size_t i = 2; i < expansions.size(); ++i)
      Add(expansions[i], Out(static_cast<unsigned char>(SpecialGlyphs()[i])));
  }

  // The layout keeps the bytes up to 0x81 as they stand.
  unsigned char Out(unsigned char c) const { return c <= 0x81 ? c : e.out[c]; }
};

}  // namespace

int ConvChar3(ConvCall& call) {
  static const Tables3 t;
  const ExtEncoding& e = t.e;
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  const bool option0 = call.option == 0;
  std::string& out = call.out;
  if (c == '\t' || ConvInList(t.drop, c)) return 1;
  const bool after = ConvJoinsPastMarks(option0 ? t.ja0 : t.ja, t.tr, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(option0 ? t.jb0 : t.jb, t.tr, [&](int k) { return s.P(k); });
  if (option0) {
    if (c == t.kashida) return 1;
    if ((c == t.seen || c == t.sheen) && n1 == t.kashida)
      return ConvPutEntry(out, e.alternates[c == t.seen ? 0 : 1], 2);
    const int k = FindListIndex(t.arabicFrom, c);
    if (k >= 0)
      return ConvPutEntry(out, ConvParallelEntry(t.arabicTo, k == 0 ? (before ? 1 : 0) : 2 * k + (after ? 1 : 0)));
  }
  if (const int k = ConvSpecialGlyphAt(s); k >= 0) {
    out += t.expansions[static_cast<std::size_t>(k)];
    return 1;
  }
  if (c == '\r' && n1 != '\n') {
    out += "\r\n";
    return 1;
  }
  if (!option0 && c == t.lam) {
    int k = FindListIndex(t.alefsAfterLam, n1);
    const int tab = k < 0 && n1 == '\t' ? 1 : 0;
    if (tab) k = FindListIndex(t.alefsAfterLam, n2);
    if (k >= 0) {
      ConvPut(out, t.lamBeforeAlef[static_cast<std::size_t>(2 * (k == 2 ? 1 : 0) + (before ? 1 : 0))]);
      return ConvPutEntry(out, e.out[static_cast<unsigned char>(t.alefsAfterLam[static_cast<std::size_t>(k)])],
                          2 + tab);
    }
  }
  if (c == t.lam && n1 == t.hamzaAlef) return ConvPutEntry(out, before ? t.ligatureJoined : t.ligaturePlain, 2);
  if (c == t.lam && n1 == t.finalHeh) return ConvPutEntry(out, e.pairCodes[0], 2);
  // A tilde after seen asks for its stretched form in either option.
  if (c == t.seen && n1 == '~') return ConvPutEntry(out, e.alternates[0], 2);
  if (c == kParagraph) {
    out += "\r\n\t";
    return 1;
  }
  if (c == kWildcard) {
    out += "...";
    return 1;
  }
  if (c == kCaption) {
    out += "--";
    return 1;
  }
  if (ConvInList(t.strokeBefore, c)) {
    ConvPut(out, e.stroke);
    return ConvPutEntry(out, e.out[c]);
  }
  int k = FindListIndex(t.isolatedAlefs, c);
  if (k >= 0 && before) return ConvPutEntry(out, ConvParallelEntry(t.finalAlefs, k));
  k = FindListIndex(t.four, c);
  if (k >= 0 && (after || before)) {
    return ConvPutEntry(out, ConvParallelEntry(t.fourForms, 3 * k + (after ? (before ? 1 : 2) : 0)));
  }
  k = FindListIndex(t.two, c);
  if (k >= 0 && after) return ConvPutEntry(out, ConvParallelEntry(t.connecting, k));
  return ConvPutEntry(out, t.Out(c));
}

}  // namespace conv
