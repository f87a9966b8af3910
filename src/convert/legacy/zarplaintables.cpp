// The codes of Zarnegar language-marked text (our design). A letter that
// takes its form from its neighbours has one code; the reader shapes it.
// Letters whose storage glyphs the shaping cannot tell apart keep a code
// per glyph, or are written as a base code and a sign; signs and fixed
// places (alef 0x90, the madda sign 0xC3, the filler 0x8B) follow the
// rules of the readers.

#include <vector>

#include "convert/glyphtablesource.h"
#include "convert/legacy/zartables.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::Storage;
using glyph::GlyphForm;
using T = ZarPlainTables;

constexpr char32_t kTwoForm[] = {U'\u0628', U'\u067E', U'\u062A', U'\u062B', U'\u062C', U'\u0686', U'\u062D',
                                 U'\u062E', U'\u0633', U'\u0634', U'\u0635', U'\u0636', U'\u0641', U'\u0642',
                                 U'\u06A9', U'\u06AF', U'\u0644', U'\u0645', U'\u0646'};
constexpr char32_t kFourForm[] = {U'\u0639', U'\u063A', U'\u0647', U'\u06CC', U'\u064A'};
constexpr char32_t kRightOne[] = {U'\u062F', U'\u0630', U'\u0631', U'\u0632', U'\u0698', U'\u0624', U'\u0648'};
constexpr int kTehMarbutaIsolated = 0x8D;  // code 89 reads it as the final form after a joining letter

// Also the glyphs conversion never writes, which the writer spells out.
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

struct Builder {
  ZarPlainTables t;
  std::vector<int> codes;
  std::size_t next = 0;

  Builder() {
    for (int z = 0x80; z < 0xFF; ++z) {
      if (z != T::kFiller && z != T::kAlef && z != T::kMaddaSign && z != T::kSeparator && z != kTehMarbutaIsolated) {
        codes.push_back(z);
      }
    }
  }
  // A new code for `glyph` (0 for a sign without a glyph of its own).
  int Take(int glyph, int fixed = 0) {
    const int z = fixed ? fixed : next < codes.size() ? codes[next++] : 0;
    if (z && glyph) t.fromPlain[static_cast<std::size_t>(z)] = static_cast<unsigned char>(glyph);
    return z;
  }
  void Set(int glyph, const std::string& bytes) { t.toPlain[static_cast<std::size_t>(glyph)] = bytes; }
  void Set(int glyph, int code) { Set(glyph, Byte(code)); }
  int Code(int glyph) const {
    const std::string& s = t.toPlain[static_cast<std::size_t>(glyph)];
    return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
  }
};

void Marks(Builder& b) {
  ZarPlainTables& t = b.t;
  for (int g = 1; g < 0x20; ++g) {
    if (!glyph::IsStorageMark(static_cast<std::uint8_t>(g))) continue;
    Add(t.marks, g);
    if (g == 0x13 || g == 0x14) continue;  // shadda with fatha, with damma: prefix and vowel
    const int z = b.Take(g);
    b.Set(g, z);
    Add(t.transparent, z);
  }
  b.Set(0x13, b.Code(0x01));
  b.Set(0x14, b.Code(0x02));
  for (const char m : t.marks) Add(t.markCodes, b.Code(static_cast<unsigned char>(m)));
  t.shadda = static_cast<unsigned char>(b.Code(0x07));
  t.prefixedMarks = std::string("\x13\x14", 2);
}

void Letters(Builder& b) {
  ZarPlainTables& t = b.t;
  for (char32_t cp : kTwoForm) {
    const int conn = ZarGlyph(cp, GlyphForm::Init), free = ZarGlyph(cp);
    const int z = b.Take(free);
    b.Set(conn, z);
    b.Set(free, z);
    Add(t.twoForms, z);
    Add(t.twoFormGlyphs, conn);
  }
  const int arabicKaf = b.Take(ZarGlyph(U'\u0643'));  // joined after: the keheh it shares
  b.Set(ZarGlyph(U'\u0643'), arabicKaf);
  Add(t.twoForms, arabicKaf);
  Add(t.twoFormGlyphs, ZarGlyph(U'\u06A9', GlyphForm::Init));
  const int arabicKafFinal = b.Take(ZarGlyph(U'\u0643', GlyphForm::Fina));
  b.Set(ZarGlyph(U'\u0643', GlyphForm::Fina), arabicKafFinal);
  for (char32_t cp : kFourForm) {
    const int z = b.Take(ZarGlyph(cp));
    for (GlyphForm f : {GlyphForm::Init, GlyphForm::Medi, GlyphForm::Fina, GlyphForm::Isol}) {
      if (!(cp == U'\u064A' && (f == GlyphForm::Init || f == GlyphForm::Medi))) b.Set(ZarGlyph(cp, f), z);
    }
    Add(t.fourForms, z);
    std::string forms;
    for (GlyphForm f : {GlyphForm::Fina, GlyphForm::Medi, GlyphForm::Init}) Add(forms, ZarGlyph(cp, f));
    t.fourFormGlyphs.push_back(forms);
  }
  for (char32_t cp : {U'\u0637', U'\u0638'}) b.Set(ZarGlyph(cp), b.Take(ZarGlyph(cp)));
  // Alef and alef with hamza take their final form from the letter before;
  // alef with madda is alef and the madda sign.
  b.Take(ZarGlyph(U'\u0627'), T::kAlef);
  for (char32_t cp : {U'\u0627', U'\u0622'}) {
    b.Set(ZarGlyph(cp), T::kAlef);
    b.Set(ZarGlyph(cp, GlyphForm::Fina), T::kAlef);
  }
  const int alefHamza = b.Take(ZarGlyph(U'\u0623'));
  b.Set(ZarGlyph(U'\u0623'), alefHamza);
  b.Set(ZarGlyph(U'\u0623', GlyphForm::Fina), alefHamza);
  t.finalLetters = Byte(T::kAlef) + Byte(alefHamza);
  Add(t.finalGlyphs, ZarGlyph(U'\u0627', GlyphForm::Fina));
  Add(t.finalGlyphs, ZarGlyph(U'\u0623', GlyphForm::Fina));
  std::vector<int> rightFinals = {T::kAlef, alefHamza};
  for (char32_t cp : {U'\u0625', U'\u0629'}) {
    b.Set(ZarGlyph(cp), b.Take(ZarGlyph(cp), cp == U'\u0629' ? kTehMarbutaIsolated : 0));
    const int fina = b.Take(ZarGlyph(cp, GlyphForm::Fina));
    b.Set(ZarGlyph(cp, GlyphForm::Fina), fina);
    rightFinals.push_back(fina);
  }
  for (char32_t cp : kRightOne) {
    const int z = b.Take(ZarGlyph(cp));
    b.Set(ZarGlyph(cp), z);
    rightFinals.push_back(z);
  }
  t.lamAlef = static_cast<unsigned char>(b.Take(ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0627')));
  b.Set(ZarGlyph(U'\u0644', GlyphForm::Isol, U'\u0627'), t.lamAlef);
  t.lamKashida = static_cast<unsigned char>(b.Take(0));
  // The pair leads: alef maksura and yeh with hamza are written with a sign
  // after their base; the Arabic yeh and kaf bases are read as well.
  const char32_t pairLetters[] = {U'\u0649', U'\u0626', U'\u064A', U'\u0643'};
  for (char32_t cp : pairLetters) {
    const int z = b.Take(ZarGlyph(cp));
    Add(t.pairLeads, z);
    Add(t.pairGlyphs[0], ZarGlyph(cp));
    Add(t.pairGlyphs[1], ZarGlyph(cp, GlyphForm::Fina));
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const int z = static_cast<unsigned char>(t.pairLeads[i]);
    b.Set(ZarGlyph(pairLetters[i]), z);
    b.Set(ZarGlyph(pairLetters[i], GlyphForm::Fina), z);
  }
  // Joining.
  const int kashida = b.Take(ZarGlyph(U'\u0640', GlyphForm::None));
  b.Set(ZarGlyph(U'\u0640', GlyphForm::None), kashida);
  t.joinBefore = t.twoForms + t.fourForms;
  for (char32_t cp : {U'\u0637', U'\u0638'}) Add(t.joinBefore, b.Code(ZarGlyph(cp)));
  Add(t.joinBefore, kashida);
  Add(t.joinBefore, t.lamKashida);
  t.joinAfter = t.twoForms + t.fourForms;
  for (char32_t cp : {U'\u0637', U'\u0638'}) Add(t.joinAfter, b.Code(ZarGlyph(cp)));
  t.joinAfter += t.pairLeads;
  Add(t.joinAfter, kashida);
  for (int z : rightFinals) Add(t.joinAfter, z);
  Add(t.joinAfter, t.lamAlef);
  Add(t.joinAfter, t.lamKashida);
  Add(t.joinAfter, arabicKafFinal);
}

void Signs(Builder& b) {
  ZarPlainTables& t = b.t;
  for (char32_t cp :
       {U'\u0621', U'\u200C', U'\uFDF2', U'\uFDFA', U'\u060C', U'\u061B', U'\u061F', U'\u066A', U'\u066B'}) {
    b.Set(ZarGlyph(cp, GlyphForm::None), b.Take(ZarGlyph(cp, GlyphForm::None)));
  }
  t.threeByteSign = static_cast<unsigned char>(b.Take(0));
  Add(t.pairSigns, t.threeByteSign);
  Add(t.pairSigns, b.Take(0));
  Add(t.pairSigns, b.Take(0));
  t.hamzaSign = static_cast<unsigned char>(b.Take(0));
  for (int a = 0x20; a < 0x7F; ++a) {
    b.Set(a, a);
    t.fromPlain[static_cast<std::size_t>(a)] = static_cast<unsigned char>(a);
  }
  for (int c : {'\t', '\n', '\r'}) {
    b.Set(c, c);
    t.fromPlain[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
  }
  // The guillemets are written as doubled parentheses.
  b.Set(ZarGlyph(U'\u00AB', GlyphForm::None), "(");
  b.Set(ZarGlyph(U'\u00BB', GlyphForm::None), ")");
  t.doubling = Byte(ZarGlyph(U'\u00AB', GlyphForm::None)) + Byte(ZarGlyph(U'\u00BB', GlyphForm::None));
  t.quotes = {static_cast<unsigned char>(ZarGlyph(U'\u00AB', GlyphForm::None)),
              static_cast<unsigned char>(ZarGlyph(U'\u00BB', GlyphForm::None))};
  b.Set(0xDD, ".");  // the typed full stop reads back as the full stop
  // The thousands separator has no code of its own (codes taken after the
  // signs keep their places): the ASCII comma stands for it.
  b.Set(glyph::StorageByteOf(U'\u066C').value_or(0), ",");
  // Glyphs that conversion never writes: their letters.
  const std::string lam = Byte(b.Code(ZarGlyph(U'\u0644')));
  for (GlyphForm f : {GlyphForm::Isol, GlyphForm::Fina}) {
    b.Set(ZarGlyph(U'\u0644', f, U'\u0622'), Byte(t.lamAlef) + Byte(T::kMaddaSign));
    b.Set(ZarGlyph(U'\u0644', f, U'\u0623'), lam + Byte(b.Code(ZarGlyph(U'\u0623'))));
    b.Set(ZarGlyph(U'\u0644', f, U'\u0625'), lam + Byte(b.Code(ZarGlyph(U'\u0625', GlyphForm::Fina))));
    b.Set(ZarGlyph(U'\u0671', f), T::kAlef);
  }
}

void Lists(Builder& b) {
  ZarPlainTables& t = b.t;
  // The writer.
  t.threeByte = Byte(ZarGlyph(U'\u0649')) + Byte(ZarGlyph(U'\u0649', GlyphForm::Fina)) + Byte(ZarGlyph(U'\u0626')) +
                Byte(ZarGlyph(U'\u0626', GlyphForm::Fina));
  t.withoutFiller = static_cast<unsigned char>(ZarGlyph(U'\u0649', GlyphForm::Fina));
  for (char32_t cp : kTwoForm) Add(t.fillerList, ZarGlyph(cp));
  Add(t.fillerList, ZarGlyph(U'\u0643'));
  for (char32_t cp : kFourForm) {
    Add(t.fillerList, ZarGlyph(cp));
    Add(t.fillerList, ZarGlyph(cp, GlyphForm::Fina));
  }
  Add(t.fillerList, ZarGlyph(U'\u200C', GlyphForm::None));
  t.lead = static_cast<unsigned char>(ZarGlyph(U'\u0644', GlyphForm::Init));
  t.partners = Byte(ZarGlyph(U'\u0622', GlyphForm::Fina)) + Byte(ZarGlyph(U'\u0622')) +
               Byte(ZarGlyph(U'\u0627', GlyphForm::Fina));
  t.closing = static_cast<unsigned char>(ZarGlyph(U'\u0640', GlyphForm::None));
  // The readers.
  t.drop = std::string("\x7F", 1) + Byte(T::kSeparator) + Byte(T::kMaddaSign) + Byte(t.threeByteSign);
  for (int v : {0x01, 0x02, 0x03, 0x04, 0x05}) Add(t.shaddaPartners, b.Code(v));
  Add(t.shaddaPartners, t.shadda);
  Add(t.shaddaPartners, T::kFiller);
  t.shaddaGlyphs = std::string("\x13\x14\x15\x16\x17\x07\x07", 7);
  t.lamKashidaGlyphs = {t.lead, t.closing};
  t.pairSecondSign = {static_cast<unsigned char>(ZarGlyph(U'\u06CC')),
                      static_cast<unsigned char>(ZarGlyph(U'\u06CC', GlyphForm::Fina))};
  t.alefSigns = Byte(T::kMaddaSign) + Byte(T::kFiller);
  t.lamAlefGlyphs = {t.lead, static_cast<unsigned char>(ZarGlyph(U'\u0622', GlyphForm::Fina))};
  t.plainAlefFinal = static_cast<unsigned char>(ZarGlyph(U'\u0627', GlyphForm::Fina));
  t.alefForms = {static_cast<unsigned char>(ZarGlyph(U'\u0627')),
                 static_cast<unsigned char>(ZarGlyph(U'\u0627', GlyphForm::Fina)),
                 static_cast<unsigned char>(ZarGlyph(U'\u0622')),
                 static_cast<unsigned char>(ZarGlyph(U'\u0622', GlyphForm::Fina))};
  for (std::size_t i = b.next; i < b.codes.size(); ++i) Add(t.spare, b.codes[i]);
}

ZarPlainTables Build() {
  Builder b;
  Marks(b);
  Letters(b);
  Signs(b);
  Lists(b);
  return b.t;
}

}  // namespace

const ZarPlainTables& ZarPlainLayout() {
  static const ZarPlainTables tables = Build();
  return tables;
}

}  // namespace conv
