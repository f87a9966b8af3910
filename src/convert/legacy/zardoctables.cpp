// The codes of a Zarnegar document's Persian fonts (our design). Every
// contextual form of a letter has a code of its own, so the writer shapes
// the two-form storage glyphs by their neighbours and the readers map each
// code back to its storage glyph. The codes are the bytes 0x80..0xFE that
// the readers do not give another role and the Latin letters, which a
// document holds only in its Latin fonts.

#include <vector>

#include "convert/glyphtablesource.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::Storage;
using glyph::GlyphForm;

// Bytes the readers give a role of their own: signs after a letter, the
// lam lead, the mark range and the record starts that are never text.
bool Reserved(int z) {
  return z == 0x8B || z == 0xBF || z == 0xC0 || z == 0xC7 || z == 0xD0 || (z >= 0xD1 && z <= 0xE2) || z == 0xE4 ||
         z == 0xE5 || z == 0xFF;
}

// The letters with one connecting and one free storage glyph.
constexpr char32_t kTwoForm[] = {U'\u0628', U'\u067E', U'\u062A', U'\u062B', U'\u062C', U'\u0686', U'\u062D',
                                 U'\u062E', U'\u0633', U'\u0634', U'\u0635', U'\u0636', U'\u0641', U'\u0642',
                                 U'\u06A9', U'\u06AF', U'\u0644', U'\u0645', U'\u0646'};
// Right-joining letters with their own isolated and final storage glyphs.
constexpr char32_t kAlefs[] = {U'\u0622', U'\u0627', U'\u0623', U'\u0625', U'\u0629'};
// Right-joining letters whose one storage glyph serves both forms.
constexpr char32_t kRightOne[] = {U'\u062F', U'\u0630', U'\u0631', U'\u0632', U'\u0698', U'\u0624'};

struct Builder {
  ZarDocTables t;
  std::vector<int> codes;  // free codes, in the order they are given out
  std::size_t next = 0;

  Builder() {
    for (int z = 0x80; z < 0xFF; ++z) {
      if (!Reserved(z) && z != 0xB0 && z != 0xB1) codes.push_back(z);
    }
    for (int z = 'C'; z <= 'Z'; ++z) codes.push_back(z);
    for (int z = 'a'; z <= 'z'; ++z) codes.push_back(z);
  }
  int Take(int glyph, int fixed = 0) {
    const int z = fixed ? fixed : next < codes.size() ? codes[next++] : 0;
    if (z) t.fromDoc[static_cast<std::size_t>(z)] = static_cast<unsigned char>(glyph);
    return z;
  }
  void Set(int glyph, int code) { t.toDoc[static_cast<std::size_t>(glyph)] = static_cast<unsigned char>(code); }
  // A storage glyph of two forms: its code unjoined before, and the code it
  // takes when a joining glyph stands before it.
  void TwoForm(int glyph, int unjoined, int joined) {
    Set(glyph, unjoined);
    Add(t.twoForms, glyph);
    Add(t.twoFormCodes, joined);
  }
};

void Marks(Builder& b) {
  // The hamza above, the maddah and the shadda have codes the readers of
  // some variants name (0xD1, 0xD3, 0xD7); the others follow in byte order.
  ZarDocTables& t = b.t;
  std::vector<int> free;
  for (int z = 0xD1; z <= 0xE2; ++z) {
    if (z != ZarDocTables::kMarkPrefix && z != 0xD1 && z != 0xD3 && z != 0xD7) free.push_back(z);
  }
  std::size_t k = 0;
  for (int g = 1; g < 0x20; ++g) {
    if (!glyph::IsStorageMark(static_cast<std::uint8_t>(g))) continue;
    const int z = g == 0x0F ? 0xD1 : g == 0x0E ? 0xD3 : g == 0x07 ? 0xD7 : free[k++];
    b.Take(g, z);
    b.Set(g, z);
    Add(t.marks, g);
    Add(t.markCodes, z);
  }
}

void Letters(Builder& b) {
  ZarDocTables& t = b.t;
  // Fixed places: alef and yeh at "A" and "B", waw at 0xB0 and 0xB1.
  const int alefIsol = Storage(U'\u0627', GlyphForm::Isol), yehIsol = Storage(U'\u06CC', GlyphForm::Isol);
  const int waw = Storage(U'\u0648', GlyphForm::Isol);
  const int wawIsol = b.Take(waw, 0xB0), wawFina = b.Take(waw, 0xB1);
  b.TwoForm(waw, wawIsol, wawFina);
  for (char32_t cp : kTwoForm) {
    const int conn = Storage(cp, GlyphForm::Init), free = Storage(cp, GlyphForm::Isol);
    const int init = b.Take(conn), medi = b.Take(conn), isol = b.Take(free), fina = b.Take(free);
    b.TwoForm(conn, init, medi);
    b.TwoForm(free, isol, fina);
  }
  for (char32_t cp : {U'\u0637', U'\u0638'}) {  // tah, zah: one glyph for four forms
    const int g = Storage(cp, GlyphForm::Isol);
    b.Set(g, b.Take(g));
    Add(t.fourForms, g);
    for (std::string& forms : t.fourFormCodes) Add(forms, b.Take(g));
  }
  for (char32_t cp : {U'\u0639', U'\u063A', U'\u0647'}) {  // ain, ghain, heh: a glyph per form
    for (GlyphForm f : {GlyphForm::Isol, GlyphForm::Fina, GlyphForm::Medi, GlyphForm::Init}) {
      const int g = Storage(cp, f);
      b.Set(g, b.Take(g));
    }
  }
  b.Set(yehIsol, b.Take(yehIsol, 'B'));
  const int yehFina = Storage(U'\u06CC', GlyphForm::Fina), yehConn = Storage(U'\u06CC', GlyphForm::Init);
  b.Set(yehFina, b.Take(yehFina));
  const int yehInit = b.Take(yehConn), yehMedi = b.Take(yehConn);
  b.TwoForm(yehConn, yehInit, yehMedi);
  for (GlyphForm f : {GlyphForm::Isol, GlyphForm::Fina}) {  // Arabic kaf
    const int g = Storage(U'\u0643', f);
    b.Set(g, b.Take(g));
  }
  for (char32_t cp : kAlefs) {
    const int isol = Storage(cp, GlyphForm::Isol), fina = Storage(cp, GlyphForm::Fina);
    const int codeIsol = b.Take(isol, isol == alefIsol ? 'A' : 0), codeFina = b.Take(fina);
    b.Set(fina, codeFina);
    b.TwoForm(isol, codeIsol, codeFina);
  }
  auto one = [&](int g) {
    const int isol = b.Take(g), fina = b.Take(g);
    b.TwoForm(g, isol, fina);
  };
  for (char32_t cp : kRightOne) one(Storage(cp, GlyphForm::Isol));
  one(Storage(U'\u0644', GlyphForm::Isol, U'\u0627'));
  // The lam-alef ligatures that conversion spells out, and alef wasla,
  // which is written as alef.
  for (char32_t alef : {U'\u0622', U'\u0623', U'\u0625'}) {
    for (GlyphForm f : {GlyphForm::Isol, GlyphForm::Fina}) {
      const int g = convtables::StorageRowByte(U'\u0644', f, alef);
      b.Set(g, b.Take(g));
    }
  }
  b.Set(convtables::StorageRowByte(U'\u0671', GlyphForm::Isol), t.toDoc[static_cast<std::size_t>(alefIsol)]);
  b.Set(convtables::StorageRowByte(U'\u0671', GlyphForm::Fina),
        t.toDoc[static_cast<std::size_t>(Storage(U'\u0627', GlyphForm::Fina))]);
}

void Signs(Builder& b) {
  ZarDocTables& t = b.t;
  for (char32_t cp : {U'\u0621', U'\u200C', U'\u0640', U'\uFDF2', U'\uFDFA', U'\u060C', U'\u061B', U'\u061F', U'\u00AB',
                      U'\u00BB', U'\u066A', U'\u066B'}) {
    const int g = ZarGlyph(cp, GlyphForm::None);
    if (g) b.Set(g, b.Take(g));
  }
  // ASCII is itself in every font, but "&" is the word allah there.
  for (int a = 0x20; a < 0x7F; ++a) {
    const bool letter = (a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z');
    if (letter) continue;
    t.toDoc[static_cast<std::size_t>(a)] = static_cast<unsigned char>(a);
    t.fromDoc[static_cast<std::size_t>(a)] = static_cast<unsigned char>(a);
  }
  b.Set('&', b.Take('&'));
  t.fromDoc[ZarDocTables::kAllah] = 0;
  t.toDoc[0xDD] = '.';                                         // the typed full stop reads back as the full stop
  t.toDoc[glyph::StorageByteOf(U'\u066C').value_or(0)] = ',';  // the thousands separator has no code of its own
  // A lone line end is a paragraph end; a tab the indent that code 90
  // reads as three spaces.
  t.toDoc['\r'] = t.toDoc['\n'] = 0x13;
  t.toDoc['\t'] = 0x10;
}

// The writer's lists.
void WriterLists(Builder& b) {
  ZarDocTables& t = b.t;
  auto doc = [&](int g) { return static_cast<int>(t.toDoc[static_cast<std::size_t>(g)]); };
  const int yehIsol = Storage(U'\u06CC', GlyphForm::Isol), yehFina = Storage(U'\u06CC', GlyphForm::Fina);
  // Yeh with hamza, alef maksura and Arabic yeh: the yeh and a sign.
  const struct {
    char32_t cp;
    unsigned char sign;
  } yehs[] = {
      {U'\u0626', ZarDocTables::kHamzaSign}, {U'\u0649', ZarDocTables::kFiller}, {U'\u064A', ZarDocTables::kTwoDots}};
  for (const auto& y : yehs) {
    for (GlyphForm f : {GlyphForm::Isol, GlyphForm::Fina}) {
      const int g = Storage(y.cp, f);
      Add(t.split, g);
      Add(t.splitSigns, y.sign);
      b.Set(g, doc(f == GlyphForm::Isol ? yehIsol : yehFina));
    }
  }
  // Yeh inside a word and heh at its end take the hamza above into one code.
  const int hamzaAbove = 0x0F;
  const int yehConn = Storage(U'\u06CC', GlyphForm::Init);
  const int hehIsol = Storage(U'\u0647', GlyphForm::Isol), hehFina = Storage(U'\u0647', GlyphForm::Fina);
  const int yhInit = b.Take(yehConn), yhMedi = b.Take(yehConn), hhIsol = b.Take(hehIsol), hhFina = b.Take(hehFina);
  t.pairBPartner = hamzaAbove;
  Add(t.pairB, yehConn);
  Add(t.pairB, hehIsol);
  Add(t.pairB, hehFina);
  for (int z : {yhInit, hhIsol, hhIsol}) Add(t.pairBUnjoined, z);
  for (int z : {yhMedi, hhFina, hhFina}) Add(t.pairBJoined, z);
  for (int z : {yhInit, yhMedi, hhIsol, hhFina}) Add(t.listF, z);
  t.fSecond = static_cast<unsigned char>(hamzaAbove);
  // Joining: the letters of the document fonts; the kashida and the
  // ligatures that conversion never writes are not among them.
  const int kashida = ZarGlyph(U'\u0640', GlyphForm::None);
  for (int g = 1; g < 0x100; ++g) {
    const auto byte = static_cast<std::uint8_t>(g);
    const glyph::GlyphRow* row = glyph::StorageRow(byte);
    const bool shapeOnly = row && row->role == glyph::GlyphRole::ShapeOnly;
    if (g == kashida || shapeOnly) continue;
    if (glyph::AcceptsJoin(byte)) Add(t.joinAfter, g);
    if (glyph::JoinsNext(byte)) Add(t.joinBefore, g);
  }
  t.transparent = t.marks;
  t.lead = static_cast<unsigned char>(Storage(U'\u0644', GlyphForm::Init));
  for (char32_t alef : {U'\u0622', U'\u0623', U'\u0625'}) {
    const int g = Storage(alef, GlyphForm::Fina);
    Add(t.leadPartners, g);
    Add(t.leadPartnerCodes, doc(g));
  }
  t.closing = static_cast<unsigned char>(hehFina);
  t.prefixedMarks = std::string("\x01\x02\x07", 3);  // fatha, damma, shadda
}

// The readers' lists.
void ReaderLists(Builder& b) {
  ZarDocTables& t = b.t;
  auto doc = [&](int g) { return static_cast<int>(t.toDoc[static_cast<std::size_t>(g)]); };
  for (std::size_t i = b.next; i < b.codes.size(); ++i) Add(t.spare, b.codes[i]);
  t.drop = std::string("\x7F\x8B\xD0\xD8\xE4\xFF", 6);
  if (!t.spare.empty()) t.drop.push_back(t.spare.back());
  for (int g : {0x01, 0x02, 0x07, 0x03, 0x04, 0x05, 0x06}) {
    Add(t.listM, doc(g));
    Add(t.listMGlyphs, g);
  }
  t.leadCodes = std::string("\xBF\xC0", 2);
  t.leadGlyph = t.lead;
  t.fromDoc[0xBF] = t.fromDoc[0xC0] = t.lead;  // a lead without its alef is the lam
  t.partnerL = t.leadPartnerCodes;
  t.partnerLGlyphs = t.leadPartners;
  t.leadFallback = static_cast<unsigned char>(Storage(U'\u0627', GlyphForm::Fina));
  const int yehIsol = Storage(U'\u06CC', GlyphForm::Isol), yehFina = Storage(U'\u06CC', GlyphForm::Fina);
  Add(t.listB, doc(yehIsol));
  Add(t.listB, doc(yehFina));
  Add(t.listBHamza, Storage(U'\u0626', GlyphForm::Isol));
  Add(t.listBHamza, Storage(U'\u0626', GlyphForm::Fina));
  Add(t.listBFiller, Storage(U'\u0649', GlyphForm::Isol));
  Add(t.listBFiller, Storage(U'\u0649', GlyphForm::Fina));
  // The two dots: yeh into the Arabic yeh, heh into teh marbuta, keheh
  // into the Arabic kaf.
  const int yehConn = Storage(U'\u06CC', GlyphForm::Init);
  auto joined = [&](int g) {
    const std::size_t i = t.twoForms.find(static_cast<char>(g));
    return i == std::string::npos ? 0 : static_cast<int>(static_cast<unsigned char>(t.twoFormCodes[i]));
  };
  const struct {
    int code;
    char32_t cp;
    GlyphForm form;
  } two[] = {
      {doc(yehIsol), U'\u064A', GlyphForm::Isol},
      {doc(yehFina), U'\u064A', GlyphForm::Fina},
      {doc(yehConn), U'\u064A', GlyphForm::Init},
      {joined(yehConn), U'\u064A', GlyphForm::Medi},
      {doc(Storage(U'\u0647', GlyphForm::Isol)), U'\u0629', GlyphForm::Isol},
      {doc(Storage(U'\u0647', GlyphForm::Fina)), U'\u0629', GlyphForm::Fina},
      {doc(Storage(U'\u06A9', GlyphForm::Isol)), U'\u0643', GlyphForm::Isol},
      {joined(Storage(U'\u06A9', GlyphForm::Isol)), U'\u0643', GlyphForm::Fina},
  };
  for (const auto& d : two) {
    Add(t.listH, d.code);
    Add(t.listHGlyphs, Storage(d.cp, d.form));
  }
  // The hamza mark: after waw the waw with hamza, after alef the alef with
  // hamza; on its own, after a space, the hamza.
  Add(t.listW, doc(Storage(U'\u0648', GlyphForm::Isol)));
  Add(t.listW, doc(Storage(U'\u0627', GlyphForm::Isol)));
  Add(t.listWGlyphs, Storage(U'\u0624', GlyphForm::Isol));
  Add(t.listWGlyphs, Storage(U'\u0623', GlyphForm::Isol));
  t.fromDoc[ZarDocTables::kHamzaMark] = static_cast<unsigned char>(Storage(U'\u0621', GlyphForm::None));
  t.expansion = {t.lead, t.lead, 0x07, static_cast<unsigned char>(t.closing)};
  // The symbol font: phrases for the keys "1" to ">", guillemets for "("
  // and ")".
  const char* const phrases[14] = {"بسم الله الرحمن الرحیم",
                                   "الله",
                                   "محمد",
                                   "علی",
                                   "صلی الله علیه و آله",
                                   "علیه السلام",
                                   "رضی الله عنه",
                                   "رحمه الله",
                                   "قدس سره",
                                   "جل جلاله",
                                   "عز و جل",
                                   "تبارک و تعالی",
                                   "سبحانه و تعالی",
                                   "ان شاء الله"};
  for (int i = 0; i < 14; ++i) t.symbols[static_cast<std::size_t>(i)] = glyph::Utf8ToGlyphs(phrases[i]).glyphs;
  Add(t.symbols[14], ZarGlyph(U'\u00BB', GlyphForm::None));
  Add(t.symbols[15], ZarGlyph(U'\u00AB', GlyphForm::None));
}

ZarDocTables Build() {
  Builder b;
  Marks(b);
  Letters(b);
  Signs(b);
  WriterLists(b);
  ReaderLists(b);
  return b.t;
}

}  // namespace

const ZarDocTables& ZarDocLayout() {
  static const ZarDocTables tables = Build();
  return tables;
}

}  // namespace conv
