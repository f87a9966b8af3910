#include "convert/legacy/breakcodes.h"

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

using convtables::Add;
using convtables::StorageGlyph;
using glyph::GlyphForm;

// The layout's codes of the glyphs that do not join the glyph after them
// although a word may go on: the free forms of the letters that join both
// sides, hamza, the non-joiner, the word glyphs and the signs. The
// right-joining letters, after which words go on all the time, are left
// out; the codes add teh marbuta and alef wasla, which end words.
std::string Unjoined(const ExtEncoding& e) {
  std::string codes;
  for (int g = 0x1E; g < 0x100; ++g) {
    const auto b = static_cast<std::uint8_t>(g);
    if ((g < 0x80 && g > 0x1F) || g == 0xDD || e.out[b] == 0) continue;
    if (glyph::StorageKind(b) == glyph::GlyphKind::Control) continue;
    if (glyph::JoinsNext(b) || glyph::StorageJoining(b) == glyph::Joining::Right) continue;
    Add(codes, e.out[b]);
  }
  return codes + ExtCodes(e, "\xAD\xAE\xBB\xBD");
}

// Control bytes without a glyph that stand between letters: the
// information separators of DOS texts, then ESC and EM. They give nothing,
// or the break before a letter (they are below 'A', so a letter before them
// gets none of its own).
constexpr std::string_view kBreaks = "\x1C\x1D\x1E\x1F\x1B\x19";

// What codes 15 and 60 read besides the layout's table.
struct BreakReading {
  ConvMainTable main{};  // the layout's reading, with the codes these routines read otherwise
  std::string drop, letters, split, splitSecond;
  unsigned char zwnj = StorageGlyph(U'\u200C');

  BreakReading(const ExtEncoding& e, std::size_t breaks) : main(e.in) {
    letters = Unjoined(e) + std::string(kBreaks.substr(0, breaks));
    // The lam-alef glyphs with madda and hamza, which storage text writes
    // as lam and the final alef, and the layout's free codes 0xFD, 0xFE:
    // heh with the hamza sign (isolated, final).
    const char32_t alefs[] = {U'\u0622', U'\u0623', U'\u0625'};
    for (const char32_t alef : alefs) {
      for (const GlyphForm form : {GlyphForm::Isol, GlyphForm::Fina}) {
        const unsigned char code = e.out[convtables::ShapeOnlyStorage(U'\u0644', form, alef)];
        Add(split, code);
        main[code] = StorageGlyph(U'\u0644', GlyphForm::Medi);
        Add(splitSecond, StorageGlyph(alef, GlyphForm::Fina));
      }
    }
    const unsigned char hehs[] = {StorageGlyph(U'\u0647', GlyphForm::Isol), StorageGlyph(U'\u0647', GlyphForm::Fina)};
    for (int i = 0; i < 2; ++i) {
      Add(split, 0xFD + i);
      main[0xFD + i] = hehs[i];
      Add(splitSecond, StorageGlyph(U'\u0654'));
    }
  }
};

// The letter rule: a glyph of the list before a letter (any byte above
// 'A'), or before a mark and a letter, is written with the mark and then the
// non-joiner. 0 when the rule does not apply.
int BeforeLetter(const BreakReading& r, ConvCall& call, bool markFollows) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  if (!ConvInList(r.letters, c) || (markFollows ? s.N(2) : n1) <= 0x41) return 0;
  ConvPut(call.out, r.main[c]);
  if (markFollows) ConvPut(call.out, r.main[n1]);
  ConvPut(call.out, r.zwnj);
  return markFollows ? 2 : 1;
}

// The split list: the glyph and the second glyph the code stands for.
int Split(const BreakReading& r, unsigned char c, std::string& out) {
  const int k = FindListIndex(r.split, c);
  if (k < 0) return 0;
  ConvPut(out, r.main[c]);
  ConvPut(out, ConvParallelEntry(r.splitSecond, k));
  return 1;
}

struct Reading15 : BreakReading {
  std::string marks;  // 16: every mark but the hamza below
  std::string six;    // lam and a final letter: the alternates and the pair codes
  Reading15() : Reading15(ExtTables(15)) {}
  explicit Reading15(const ExtEncoding& e) : BreakReading(e, 6) {
    const unsigned char hamzaBelow = e.out[StorageGlyph(U'\u0655')];
    drop = {static_cast<char>(e.out[zwnj]), static_cast<char>(e.stroke), '\x7F', static_cast<char>(hamzaBelow), '\x1A'};
    for (const char m : e.markCodes) {
      if (static_cast<unsigned char>(m) != hamzaBelow) marks += m;
    }
    for (const unsigned char a : e.alternates) Add(six, a);
    for (const unsigned char p : e.pairCodes) Add(six, p);
  }
};

int Code15(ConvCall& call) {
  static const Reading15 r;
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  std::string& out = call.out;
  if (ConvInList(r.drop, c)) return 1;
  if (const int n = BeforeLetter(r, call, ConvInList(r.marks, s.N(1)))) return n;
  if (ConvInList(r.six, c)) {
    ConvPut(out, StorageGlyph(U'\u0644', GlyphForm::Medi));
    ConvPut(out, r.main[c]);
    return 1;
  }
  if (Split(r, c, out)) return 1;
  ConvPut(out, r.main[c]);
  return 1;
}

// Code 60 reads the bytes 0xCB..0xF1 after a letter as its marks (its
// layout keeps them there); fatha, kasra and damma are 0xCB, 0xD2, 0xD3 and
// the hamza sign 0xD0.
constexpr unsigned char kFirstMark = 0xCB, kLastMark = 0xF1, kHamzaSign = 0xD0;
constexpr std::string_view kVowels = "\xCB\xD2\xD3";

struct Reading60 : BreakReading {
  std::string pairs;         // two letters written with a shadda
  std::string shaddaVowels;  // shadda with fatha, kasra, damma
  unsigned char shadda = StorageGlyph(U'\u0651');
  std::string hamzaCarriers, withHamza;  // letters the hamza sign combines with
  unsigned char fathatan = StorageGlyph(U'\u064B');
  Reading60() : Reading60(ExtTables(60)) {}
  explicit Reading60(const ExtEncoding& e) : BreakReading(e, 4) {
    drop = {static_cast<char>(e.out[zwnj]),
            static_cast<char>(e.stroke),
            '\x7F',
            '\x1A',
            '\x08',
            '\x0B',
            '\x0C',
            '\x0E',
            '\x0F',
            '\x10',
            '\x11'};
    // Nothing for the non-joiner where the letter rule meets it as a mark.
    main[e.out[zwnj]] = 0;
    // The pair codes are lam and noon with a shadda.
    const unsigned char shaddaLetters[] = {StorageGlyph(U'\u0644', GlyphForm::Medi),
                                           StorageGlyph(U'\u0646', GlyphForm::Fina)};
    for (int i = 0; i < 2; ++i) {
      Add(pairs, e.pairCodes[static_cast<std::size_t>(i)]);
      main[e.pairCodes[static_cast<std::size_t>(i)]] = shaddaLetters[i];
    }
    for (const char32_t vowel : {U'\u064E', U'\u0650', U'\u064F'}) {
      Add(shaddaVowels, StorageGlyph(U'\u0651', GlyphForm::None, vowel));
    }
    // The alternates are the final alefs with the tanween.
    for (const unsigned char a : e.alternates) {
      Add(split, a);
      Add(splitSecond, fathatan);
    }
    const char32_t carriers[][2] = {{U'\u0627', U'\u0623'}, {U'\u0627', U'\u0623'}, {U'\u0648', U'\u0624'},
                                    {U'\u06CC', U'\u0626'}, {U'\u06CC', U'\u0626'}, {U'\u0649', U'\u0626'}};
    const GlyphForm forms[] = {GlyphForm::Isol, GlyphForm::Fina, GlyphForm::Isol,
                               GlyphForm::Isol, GlyphForm::Fina, GlyphForm::Isol};
    for (int i = 0; i < 6; ++i) {
      Add(hamzaCarriers, e.out[StorageGlyph(carriers[i][0], forms[i])]);
      Add(withHamza, StorageGlyph(carriers[i][1], forms[i]));
    }
  }
};

int Code60(ConvCall& call) {
  static const Reading60 r;
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  std::string& out = call.out;
  if (ConvInList(r.drop, c)) return 1;
  if (const int n = BeforeLetter(r, call, n1 >= kFirstMark && n1 <= kLastMark)) return n;
  if (ConvInList(r.pairs, c)) {
    ConvPut(out, r.main[c]);
    const int vowel = FindListIndex(kVowels, n1);
    if (vowel < 0) {
      ConvPut(out, r.shadda);
      return 1;
    }
    ConvPut(out, ConvParallelEntry(r.shaddaVowels, vowel));
    return 2;
  }
  if (Split(r, c, out)) return 1;
  // 'A' and 'B' carry a shadda: with a vowel after them, the combined mark.
  const int vowel = FindListIndex(kVowels, n1);
  if ((c == 'A' || c == 'B') && vowel >= 0) {
    ConvPut(out, ConvParallelEntry(r.shaddaVowels, vowel));
    return 2;
  }
  const int carrier = FindListIndex(r.hamzaCarriers, c);
  if (carrier >= 0 && n1 == kHamzaSign) {
    ConvPut(out, ConvParallelEntry(r.withHamza, carrier));
    return 2;
  }
  ConvPut(out, r.main[c]);
  return 1;
}

}  // namespace

void RegisterBreakCodes(CodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{15, Code15}, {60, Code60}};
  RegisterEntries(table, kEntries);
}

}  // namespace conv
