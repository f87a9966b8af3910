#include "convert/legacy/farcodes.h"

#include <array>
#include <string>

#include "convert/convbytes.h"
#include "convert/convlatinrun.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/exportlists.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/specialglyphs.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"
#include "platform/codepage.h"

namespace conv {

namespace {

using convtables::StorageGlyph;
using glyph::GlyphForm;

using convtables::Cp;

// The main table of both codes: the code page's byte of every glyph (code
// 38's: brackets turned back to reading order), other bytes below 0x80 as
// they stand; a glyph of two letters or of shadda and a vowel has the byte
// the rules complete (the alef of a lam-alef, the shadda).
ConvMainTable MainTable() {
  ConvMainTable t{};
  const ConvStringTable& cp = Tables38().main;
  for (std::size_t g = 0; g < t.size(); ++g) {
    if (cp[g].empty()) continue;
    const bool lamAlef = cp[g].size() == 2 && static_cast<unsigned char>(cp[g][0]) == Cp(U'\u0644');
    t[g] = static_cast<unsigned char>(lamAlef ? cp[g][1] : cp[g][0]);
  }
  for (std::size_t b = 1; b < 0x80; ++b) {
    if (cp[b].empty()) t[b] = static_cast<unsigned char>(b);
  }
  return t;
}

int Put(std::string& out, const std::string& bytes, int result = 1) {
  out += bytes;
  return result;
}

// Code 11 ---------------------------------------------------------------
//
// A letter that joins the next one is followed by a byte that says so,
// so that a reader without shaping keeps the word's joins: F after a glyph
// joined on both sides (and alone for the kashida and the non-joiner), G
// (the code page's zero width joiner) after an initial glyph and inside a
// lam-alef.

constexpr unsigned char kF = 0x9F;
constexpr unsigned char kG = 0x9E;

struct Code11Tables {
  ConvMainTable main = MainTable();
  std::string alone;     // 2: kashida, non-joiner
  std::string joined;    // 23: the glyphs joined on both sides
  std::string lamAlef4;  // 4: with madda, with hamza above (byte by halves)
  unsigned char alef4[2] = {0, 0};
  std::string lamAlef3, alef3;  // 3: plain, hamza below final and isolated
  std::string initial;          // 3: heh, ain, ghain
};

Code11Tables Build11() {
  Code11Tables x;
  x.alone = convtables::List({StorageGlyph(U'\u0640'), StorageGlyph(U'\u200C')});
  for (const char g : FirstJoiningGlyphs(256)) {
    const auto b = static_cast<unsigned char>(g);
    const glyph::GlyphRow* row = glyph::StorageRow(b);
    // Tah and zah have one glyph for every form; the kashida is alone.
    const bool oneGlyph = row && StorageGlyph(row->cp, GlyphForm::Isol) == b;
    if (glyph::AcceptsJoin(b) && !oneGlyph && row && row->kind == glyph::GlyphKind::Letter) x.joined.push_back(g);
  }
  x.lamAlef4 = convtables::List({ExpLamAlef(U'\u0622', GlyphForm::Isol), ExpLamAlef(U'\u0622', GlyphForm::Fina),
                                 ExpLamAlef(U'\u0623', GlyphForm::Isol), ExpLamAlef(U'\u0623', GlyphForm::Fina)});
  x.alef4[0] = Cp(U'\u0622');
  x.alef4[1] = Cp(U'\u0623');
  x.lamAlef3 = convtables::List({ExpLamAlef(U'\u0627', GlyphForm::Isol), ExpLamAlef(U'\u0625', GlyphForm::Fina),
                                 ExpLamAlef(U'\u0625', GlyphForm::Isol)});
  x.alef3 = {static_cast<char>(Cp(U'\u0627')), static_cast<char>(Cp(U'\u0625')), static_cast<char>(Cp(U'\u0625'))};
  x.initial = convtables::List({StorageGlyph(U'\u0647', GlyphForm::Init), StorageGlyph(U'\u0639', GlyphForm::Init),
                                StorageGlyph(U'\u063A', GlyphForm::Init)});
  for (const char g : x.lamAlef4 + x.lamAlef3) x.main[static_cast<unsigned char>(g)] = Cp(U'\u0644');
  return x;
}

}  // namespace

int ConvExpFarChar11(ConvCall& call) {
  static const Code11Tables t = Build11();
  const int latin = ConvLatinRunStep(call.site, call.out, call.shared, t.main);
  if (latin >= 0) return latin;
  const unsigned char c = call.site.C();
  std::string& out = call.out;
  if (c == 0xB1) return Put(out, "\r\n");
  if (ConvInList(t.alone, c)) return ConvPutEntry(out, kF);
  if (ConvInList(t.joined, c)) {
    ConvPut(out, t.main[c]);
    return ConvPutEntry(out, kF);
  }
  int k = FindListIndex(t.lamAlef4, c);
  if (k >= 0) {
    ConvPut(out, t.main[c]);
    return ConvPutEntry(out, t.alef4[k / 2]);
  }
  k = FindListIndex(t.lamAlef3, c);
  if (k >= 0) {
    ConvPut(out, t.main[c]);
    ConvPut(out, kG);
    return ConvPutEntry(out, ConvParallelEntry(t.alef3, k));
  }
  if (ConvInList(t.initial, c)) {
    ConvPut(out, t.main[c]);
    return ConvPutEntry(out, kG);
  }
  return ConvPutEntry(out, t.main[c]);
}

namespace {

// Code 4 ----------------------------------------------------------------
//
// The letters in the code page's bytes without join marks (a reader
// shapes them), the word glyphs written out away from Latin text, and
// rules for the glyph sequences the code page writes otherwise.

struct Code4Tables {
  ConvMainTable main = MainTable();
  std::string letters;                         // A, 48: glyphs that take a join
  std::string zeroWidth;                       // B, 20: the marks and the bytes that draw nothing
  unsigned char x0 = StorageGlyph(U'\u200C');  // option 0: the non-joiner as a space
  std::string substituted, substitutes;        // 5: keheh and the yehs as the Arabic letters
  unsigned char x1 = 0xC4;                     // the format glyph: a fixed sequence
  unsigned char x2 = 0x1D;                     // the wildcard: three full stops
  std::string shaddaLed;                       // X3, X4: shadda with fathatan, dammatan
  unsigned char shaddaByte = Cp(U'\u0651');
  std::string suffixed, suffixes;  // X5, X6: paragraph mark, caption separator
  unsigned char vowelFirst = StorageGlyph(U'\u064E'), shadda = StorageGlyph(U'\u0651');  // X7, X8
  unsigned char kashida = StorageGlyph(U'\u0640');                                       // X9
  unsigned char kashidaAlone = Cp(U'\u200D');
  // Yeh that joins the next glyph, and the hamza over it.
  unsigned char lead = StorageGlyph(U'\u06CC', GlyphForm::Medi);
  unsigned char k1 = StorageGlyph(U'\u0640'), k2 = StorageGlyph(U'\u0654'),
                k3 = StorageGlyph(U'\u0627', GlyphForm::Isol);
  std::string hamzas;                                         // S, 3
  std::string yehHamza = {static_cast<char>(Cp(U'\u0626'))};  // G
  std::string yehHamzaDrawn = {static_cast<char>(Cp(U'\u0626')), static_cast<char>(Cp(U'\u0640'))};
  std::string u, uParallel;              // 2
  std::string lamLed;                    // 3: lam-alef, with madda, with hamza above
  std::string doubled;                   // 4
  std::string vowelAfterShadda, vowels;  // V, 3
  unsigned char alefHamza = Cp(U'\u0623');
  // The special glyphs written out in the code page, in their list's order.
  std::array<std::string, 9> expansions;
};

Code4Tables Build4() {
  Code4Tables x;
  x.letters = FirstJoinedGlyphs(48);
  for (int g = 1; g < 0x20; ++g) {
    if (glyph::IsStorageMark(static_cast<std::uint8_t>(g))) x.zeroWidth.push_back(static_cast<char>(g));
  }
  x.zeroWidth += convtables::List({0x18, 0x1D, 0xC4});
  // The yeh that joins the next glyph is the code page's yeh already, and
  // the lead of the hamza rule.
  x.substituted = convtables::List({StorageGlyph(U'\u06A9', GlyphForm::Medi), StorageGlyph(U'\u06A9', GlyphForm::Isol),
                                    StorageGlyph(U'\u06CC', GlyphForm::Isol), StorageGlyph(U'\u06CC', GlyphForm::Fina),
                                    StorageGlyph(U'\u064A', GlyphForm::Fina)});
  x.substitutes = {static_cast<char>(Cp(U'\u0643')), static_cast<char>(Cp(U'\u0643')), static_cast<char>(Cp(U'\u064A')),
                   static_cast<char>(Cp(U'\u064A')), static_cast<char>(Cp(U'\u064A'))};
  for (const char32_t vowel : {U'\u064B', U'\u064C'}) {
    const auto g = glyph::StorageByteOf(U'\u0651', GlyphForm::None, vowel);
    ConvPut(x.shaddaLed, g ? *g : 0);
    if (g) x.main[*g] = Cp(vowel);
  }
  x.suffixed = convtables::List({0xB1, 0x19});
  x.suffixes = "\n ";
  x.main[0xB1] = '\r';
  x.main[0x19] = '-';
  x.hamzas =
      convtables::List({StorageGlyph(U'\u0654'), StorageGlyph(U'\u0621', GlyphForm::None), StorageGlyph(U'\u0655')});
  x.u = convtables::List({StorageGlyph(U'\u0621', GlyphForm::None), StorageGlyph(U'\u0655')});
  // A hamza letter breaks the join after it; a hamza below carries a kasra.
  x.uParallel = {static_cast<char>(Cp(U'\u200C')), static_cast<char>(Cp(U'\u0650'))};
  x.lamLed = convtables::List({ExpLamAlef(U'\u0627', GlyphForm::Isol), ExpLamAlef(U'\u0622', GlyphForm::Isol),
                               ExpLamAlef(U'\u0623', GlyphForm::Isol)});
  // Control bytes the storage layout gives no meaning, written doubled.
  x.doubled = convtables::List({0x10, 0x11, 0x1A, 0x1C});
  for (const char32_t vowel : {U'\u064E', U'\u064F', U'\u0650'}) {
    const auto g = glyph::StorageByteOf(U'\u0651', GlyphForm::None, vowel);
    ConvPut(x.vowelAfterShadda, g ? *g : 0);
    x.vowels.push_back(static_cast<char>(Cp(vowel)));
  }
  const char* const written[9] = {
      "\u0627\u0644\u0644\u0647",
      "\u0635\u0644\u0649 \u0627\u0644\u0644\u0647 \u0639\u0644\u064A\u0647 \u0648 \u0622\u0644\u0647",
      "\u0644\u0627",
      "\u0644\u0622",
      "\u0644\u0622",
      "\u0644\u0623",
      "\u0644\u0623",
      "\u0644\u0625",
      "\u0644\u0625"};
  for (std::size_t i = 0; i < x.expansions.size(); ++i) x.expansions[i] = platform::Utf8ToCp1256(written[i]);
  return x;
}

}  // namespace

int ConvExpFarChar4(ConvCall& call) {
  static const Code4Tables t = Build4();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  std::string& out = call.out;
  if (c == '\t') return 1;
  if (const int k = ConvSpecialGlyphAt(s); k >= 0) return Put(out, t.expansions[static_cast<std::size_t>(k)]);
  const int latin = ConvLatinRunStep(call.site, call.out, call.shared, t.main);
  if (latin >= 0) return latin;
  if (call.option == 0) {
    if (c == t.x0) return ConvPutEntry(out, ' ');
    const int k = FindListIndex(t.substituted, c);
    if (k >= 0) return ConvPutEntry(out, ConvParallelEntry(t.substitutes, k));
  }
  if (c == '\r' && n1 != '\n') return Put(out, "\r\n");
  if (c == t.x1) return Put(out, "**  ");
  if (c == t.x2) return Put(out, "...");
  if (ConvInList(t.shaddaLed, c)) {
    ConvPut(out, t.shaddaByte);
    return ConvPutEntry(out, t.main[c]);
  }
  int k = FindListIndex(t.suffixed, c);
  if (k >= 0) {
    ConvPut(out, t.main[c]);
    return ConvPutEntry(out, static_cast<unsigned char>(t.suffixes[static_cast<std::size_t>(k)]));
  }
  // A vowel stored before its shadda is written after it.
  if (c == t.vowelFirst && n1 == t.shadda) {
    ConvPut(out, t.main[n1]);
    return ConvPutEntry(out, t.main[c], 2);
  }
  const bool letterNext = (ConvInList(t.letters, n1) && !ConvInList(t.zeroWidth, n1)) ||
                          (ConvInList(t.zeroWidth, n1) && (ConvInList(t.letters, n2) || ConvInList(t.zeroWidth, n2)));
  if (c == t.kashida && !letterNext) return ConvPutEntry(out, t.kashidaAlone);
  if (c == t.lead) {
    if (n1 == t.k1 && ConvInList(t.hamzas, n2)) return Put(out, t.yehHamzaDrawn, 3);
    if (ConvInList(t.zeroWidth, n1) && ConvInList(t.hamzas, n2)) {
      out += t.yehHamza;
      return ConvPutEntry(out, t.main[n1], 3);
    }
    k = FindListIndex(t.u, n1);
    if (k >= 0) {
      out += t.yehHamza;
      return ConvPutEntry(out, ConvParallelEntry(t.uParallel, k), 2);
    }
    if (n1 == t.k2) return n2 == t.k1 ? Put(out, t.yehHamzaDrawn, 3) : Put(out, t.yehHamza, 2);
  }
  if (ConvInList(t.lamLed, c)) {
    ConvPut(out, Cp(U'\u0644'));
    return ConvPutEntry(out, t.main[c]);
  }
  if (ConvInList(t.doubled, c)) {
    ConvPut(out, t.main[c]);
    return ConvPutEntry(out, t.main[c]);
  }
  k = FindListIndex(t.vowelAfterShadda, c);
  if (k >= 0) {
    ConvPut(out, t.main[c]);
    return ConvPutEntry(out, ConvParallelEntry(t.vowels, k));
  }
  if (c == t.k2 && n1 == t.k3) return ConvPutEntry(out, t.alefHamza, 2);
  return ConvPutEntry(out, t.main[c]);
}

}  // namespace conv
