#include "convert/legacy/pairrules.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/codetable.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/extencodings.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::ShapeOnlyStorage;
using convtables::StorageGlyph;
using glyph::GlyphForm;

int Table(int code, ConvCall& call) { return ConvPutEntry(call.out, ExtTables(code).in[call.site.C()]); }

// The mark bytes of these encodings and the glyph each stands for.
struct Marks {
  unsigned char fatha = StorageGlyph(U'\u064E'), kasra = StorageGlyph(U'\u0650'), damma = StorageGlyph(U'\u064F');
  unsigned char shadda = StorageGlyph(U'\u0651'), sukun = StorageGlyph(U'\u0652'), hamza = StorageGlyph(U'\u0654');
};

const Marks& M() {
  static const Marks m;
  return m;
}

// The mark glyph a combining byte adds: list 1 for 0xCB/0xCC (fatha), list
// 2 for 0xD1/0xD2 (kasra), list 3 for 0xD3 (damma); 0 for no mark.
unsigned char MarkOf(unsigned char n1, bool narrow) {
  if (n1 == 0xCB || (!narrow && n1 == 0xCC)) return M().fatha;
  if ((!narrow && n1 == 0xD1) || n1 == 0xD2) return M().kasra;
  if (n1 == 0xD3) return M().damma;
  return 0;
}

// The letter rule of codes 57 to 59: a letter of the list followed by a
// mark byte is the letter and the mark; the absorbed marks are consumed.
int LetterWithMark(int code, ConvCall& call, std::string_view letters, bool narrow, std::string_view absorb,
                   unsigned char f1A, unsigned char f1B) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1);
  if (!ConvInList(letters, c)) return 0;
  const ExtEncoding& e = ExtTables(code);
  if (n1 == 0xF1 && (c == 'A' ? f1A : c == 'B' ? f1B : 0) != 0) {
    ConvPutEntry(call.out, c == 'A' ? f1A : f1B);
  } else {
    ConvPut(call.out, e.in[c]);
    ConvPut(call.out, MarkOf(n1, narrow));
  }
  return ConvInList(absorb, n1) ? 2 : 1;
}

// The 0xD0 rule: the letters of a six-byte list with the hamza sign after them.
int WithHamza(int code, ConvCall& call) {
  static const char32_t letters[] = {U'\u0627', U'\u0648', U'\u06CC', U'\u0647', U'\u0643', U'\u06A9'};
  const ExtEncoding& e = ExtTables(code);
  if (call.site.N(1) != 0xD0) return 0;
  for (const char32_t cp : letters) {
    if (call.site.C() == e.out[StorageGlyph(cp, GlyphForm::Isol)]) {
      ConvPut(call.out, StorageGlyph(cp, GlyphForm::Isol));
      return ConvPutEntry(call.out, M().hamza, 2);
    }
  }
  return 0;
}

// A fixed sequence of four glyphs: the formula that opens a text.
int Formula(std::string& out) {
  for (const char32_t cp : {U'\u0628', U'\u0633', U'\u0645', U'\u0647'})
    ConvPut(out, StorageGlyph(cp, GlyphForm::Isol));
  return 1;
}

// The letters of codes 57 and 59 that take a mark byte after them.
constexpr std::string_view kMarkedLetters("AB\xF4\xF5", 4);

int Code57(ConvCall& call) {
  if (const int r = LetterWithMark(57, call, kMarkedLetters, false, "\xCB\xCC\xD1\xD2\xD3\xF1", 'I', 0)) return r;
  if (const int r = WithHamza(57, call)) return r;
  return Table(57, call);
}

int Code58(ConvCall& call) {
  const unsigned char c = call.site.C();
  if (c >= 0xC2 && c <= 0xCA) return 1;  // the nine bytes of the drop list
  if (c == 0xF2) return Formula(call.out);
  if (const int r = LetterWithMark(58, call, "AB", true, "\xCB\xD2\xD3", 0, 0)) return r;
  if (const int r = WithHamza(58, call)) return r;
  return Table(58, call);
}

int Code59(ConvCall& call) {
  const unsigned char c = call.site.C();
  if (c >= 0xC2 && c <= 0xC7) return 1;  // six drop bytes
  if (const int r = LetterWithMark(59, call, kMarkedLetters, false, "\xCB\xCC\xD1\xD2\xD3\xF1", '&', '\'')) return r;
  if (const int r = WithHamza(59, call)) return r;
  return Table(59, call);
}

int Code62(ConvCall& call) {
  // The codes of the lam-alef glyphs storage text never holds: the lam
  // that leads a ligature (as codes 76 and 77 write it) and the final alef.
  static const std::pair<std::string, std::string> lists = [] {
    const ExtEncoding& e = ExtTables(62);
    std::pair<std::string, std::string> x;
    for (const char32_t alef : {U'\u0622', U'\u0623', U'\u0625'}) {
      for (const glyph::GlyphForm form : {GlyphForm::Isol, GlyphForm::Fina}) {
        ConvPut(x.first, e.out[ShapeOnlyStorage(U'\u0644', form, alef)]);
        ConvPut(x.second, StorageGlyph(alef, GlyphForm::Fina));
      }
    }
    return x;
  }();
  const ExtEncoding& e = ExtTables(62);
  const unsigned char c = call.site.C();
  if (c == 0xE1 || c == 0xE2 || c == 0xE3 || c == 0xFE) return 1;
  if (c == 0xDD) return Formula(call.out);
  const int k = FindListIndex(lists.first, c);
  if (k >= 0) {
    ConvPut(call.out, Tables77().ligatureLead);
    return ConvPutEntry(call.out, ConvParallelEntry(lists.second, k));
  }
  return ConvPutEntry(call.out, e.in[c]);
}

int Code63(ConvCall& call) {
  const unsigned char c = call.site.C();
  if ((c == 'A' || c == 'B') && call.site.N(1) == 0xE1) {
    ConvPut(call.out, c);
    return ConvPutEntry(call.out, M().shadda, 2);
  }
  return Table(63, call);
}

int Code65(ConvCall& call) {
  if (call.site.C() == 0x8A) {
    ConvPut(call.out, ExtTables(65).in[0x8A]);
    return ConvPutEntry(call.out, StorageGlyph(U'\u0640'));
  }
  if (const int r = ConvAlternativeCode(ExtTables(65), call, false)) return r;
  return Table(65, call);
}

int Code67(ConvCall& call) {
  const unsigned char c = call.site.C();
  if (c == 0x90 || c == 0xA0) return 1;
  if (const int r = ConvAlternativeCode(ExtTables(67), call, true)) return r;
  return Table(67, call);
}

int Code68(ConvCall& call) {
  if (const int r = ConvAlternativeCode(ExtTables(68), call, false)) return r;
  return Table(68, call);
}

int Code69(ConvCall& call) {
  if (call.site.C() == 0xF1 && call.site.N(1) == 0x8E) {
    return ConvPutEntry(call.out, StorageGlyph(U'\u0644', GlyphForm::Isol), 2);
  }
  return Table(69, call);
}

int Code79(ConvCall& call) {
  const unsigned char c = call.site.C();
  if (*call.state != 0) return ConvTranscribeControl(c, call.out);
  if (c == '&' || c == '\'') {
    ConvPut(call.out, c);
    return ConvPutEntry(call.out, StorageGlyph(U'\u0640'));
  }
  return Table(79, call);
}

}  // namespace

void RegisterPairRules(CodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {
      {57, Code57}, {58, Code58}, {59, Code59}, {62, Code62}, {63, Code63},
      {65, Code65}, {67, Code67}, {68, Code68}, {69, Code69}, {79, Code79},
  };
  RegisterEntries(table, kEntries);
}

}  // namespace conv
