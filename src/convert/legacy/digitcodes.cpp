#include "convert/legacy/digitcodes.h"

#include <string>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/convdigitrun.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/codetable.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacyentry.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::ShapeOnlyStorage;
using convtables::StorageGlyph;
using glyph::GlyphForm;

// The lists of one code over its layout. A bracket next to Latin text or a
// number is written as its partner, any other as it stands.
struct Tables {
  ConvMainTable main{};
  std::string brackets, mirrored, plain;
  // Code 36: the form bytes, and the codes written as a kashida and a glyph.
  std::string formBytes;
  std::string leadCodes, leadGlyphs;
  // Code 10: a mark code before its letter; codes of two and three glyphs.
  std::string markCodes, markLetters;
  unsigned char markGlyph = 0;
  std::string split6, second6, split2, second2, split3, second3;
  // Code 72: the codes written with a glyph after them.
  unsigned char kashida = StorageGlyph(U'\u0640');
};

void Extend36(const ExtEncoding& e, Tables& x) {
  x.brackets += ExtCodes(e, "\xD8\xD9");
  x.formBytes = "\x90\xA0";
  // The alternate codes: the final alefs led in by a kashida.
  x.leadCodes = std::string(reinterpret_cast<const char*>(e.alternates.data()), 4);
  x.leadGlyphs = StorageGlyphsOf(U"\u0627\u0622\u0623\u0625", GlyphForm::Fina);
}

void Extend10(const ExtEncoding& e, Tables& x) {
  // The hamza sign comes before the letter it sits on, in a code of its
  // own or in a second code the layout leaves free.
  const unsigned char hamza = StorageGlyph(U'\u0654');
  x.markGlyph = hamza;
  ConvPut(x.markCodes, e.out[hamza]);
  ConvPut(x.markCodes, 0xFD);
  std::string letters;
  for (const char32_t cp : {U'\u0627', U'\u0648', U'\u06CC', U'\u0647', U'\u0649', U'\u064A'}) {
    for (const GlyphForm form : {GlyphForm::Isol, GlyphForm::Fina, GlyphForm::Medi, GlyphForm::Init}) {
      const unsigned char g = StorageGlyph(cp, form);
      if (g != 0 && !ConvInList(letters, g) && letters.size() < 13) letters.push_back(static_cast<char>(g));
    }
  }
  x.markLetters = ExtCodes(e, letters);
  // Codes of two glyphs: lam with a final heh or meem, then the letters
  // drawn with a kashida.
  const std::vector<ExtSplitCode> split = ExtSplitCatalogue(e);
  for (const std::size_t i : {4, 5, 0, 1, 2, 3}) {
    ConvPut(x.split6, split[i].code);
    ConvPut(x.second6, split[i].second);
    x.main[split[i].code] = split[i].first;
  }
  // Heh with the hamza sign, final and isolated.
  const unsigned char heh2[2][3] = {{0xFE, StorageGlyph(U'\u0647', GlyphForm::Fina), hamza},
                                    {0xFF, StorageGlyph(U'\u0647', GlyphForm::Isol), hamza}};
  for (const auto& r : heh2) {
    ConvPut(x.split2, r[0]);
    x.main[r[0]] = r[1];
    ConvPut(x.second2, r[2]);
  }
  // Three glyphs, the third that of the two-glyph codes of the same
  // index: lam lam heh, lam heh meem, beh seen and a kashida. They take
  // the codes of the lam-alef glyphs storage text never holds.
  const unsigned char lam = StorageGlyph(U'\u0644', GlyphForm::Medi);
  const unsigned char three[3][3] = {
      {static_cast<unsigned char>(ShapeOnlyStorage(U'\u0644', GlyphForm::Isol, U'\u0622')), lam, lam},
      {static_cast<unsigned char>(ShapeOnlyStorage(U'\u0644', GlyphForm::Isol, U'\u0623')), lam,
       StorageGlyph(U'\u0647', GlyphForm::Medi)},
      {static_cast<unsigned char>(ShapeOnlyStorage(U'\u0644', GlyphForm::Isol, U'\u0625')),
       StorageGlyph(U'\u0628', GlyphForm::Init), StorageGlyph(U'\u0633', GlyphForm::Medi)}};
  for (const auto& r : three) {
    const unsigned char c = e.out[r[0]];
    ConvPut(x.split3, c);
    x.main[c] = r[1];
    ConvPut(x.second3, r[2]);
  }
}

void Extend72(const ExtEncoding&, Tables& x) {
  // 0x8A is lam and a kashida (as in file type 4101); 0xF0 heh with the
  // hamza sign.
  x.main[0x8A] = StorageGlyph(U'\u0644', GlyphForm::Medi);
  x.main[0xF0] = StorageGlyph(U'\u0647', GlyphForm::Fina);
}

// The steps the three codes share: the digit run, the state word, the
// bracket choice (a closing bracket looks forwards, an opening one
// backwards). -1 when none applied.
int Shared(const Tables& t, ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  if (const int run = ConvDigitRunStep(s, call.out, call.state, call.shared); run >= 0) return run;
  if (c >= 0x80 || c < 0x20) *call.state = 0;
  const int i = FindListIndex(t.brackets, c);
  if (i >= 0)
    return ConvPutEntry(
        call.out,
        ConvParallelEntry(ConvBracketScan(s, i % 2 == 1, BracketHit::LetterOrDigit, call.shared) ? t.mirrored : t.plain,
                          i));
  return -1;
}

int Rules36(const Tables& t, ConvCall& call) {
  const unsigned char c = call.site.C();
  // A form byte before a glyph is the kashida; elsewhere nothing.
  if (ConvInList(t.formBytes, c)) return ConvPutEntry(call.out, call.site.N(1) >= 0x80 ? t.kashida : 0);
  const int k = FindListIndex(t.leadCodes, c);
  if (k >= 0) {
    ConvPut(call.out, t.kashida);
    return ConvPutEntry(call.out, ConvParallelEntry(t.leadGlyphs, k));
  }
  return ConvPutEntry(call.out, t.main[c]);
}

int Rules10(const Tables& t, ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  if (ConvInList(t.markCodes, c)) {
    // The sign follows its letter in storage text.
    if (ConvInList(t.markLetters, n1) && (n1 > '{' || n2 > '{')) {
      ConvPut(call.out, t.main[n1]);
      return ConvPutEntry(call.out, t.markGlyph, 2);
    }
    return ConvPutEntry(call.out, n1 > '{' ? t.markGlyph : 0);
  }
  int k = FindListIndex(t.split6, c);
  if (k >= 0) {
    ConvPut(call.out, t.main[c]);
    return ConvPutEntry(call.out, ConvParallelEntry(t.second6, k));
  }
  k = FindListIndex(t.split2, c);
  if (k >= 0) {
    ConvPut(call.out, t.main[c]);
    return ConvPutEntry(call.out, ConvParallelEntry(t.second2, k));
  }
  k = FindListIndex(t.split3, c);
  if (k >= 0) {
    ConvPut(call.out, t.main[c]);
    ConvPut(call.out, ConvParallelEntry(t.second3, k));
    return ConvPutEntry(call.out, ConvParallelEntry(t.second6, k));
  }
  return ConvPutEntry(call.out, t.main[c]);
}

int Rules72(const Tables& t, ConvCall& call) {
  const unsigned char c = call.site.C();
  if (c == 0x90 || c == 0xA0) return ConvPutEntry(call.out, call.site.N(1) > 0x88 ? t.kashida : 0);
  if (c == 0xF0) {
    ConvPut(call.out, t.main[c]);
    return ConvPutEntry(call.out, StorageGlyph(U'\u0654'));
  }
  if (c == 0x8A) {
    ConvPut(call.out, t.main[c]);
    return ConvPutEntry(call.out, t.kashida);
  }
  return ConvPutEntry(call.out, t.main[c]);
}

// How one code reads its layout: what it adds to the shared lists, and its
// rules after the shared steps.
struct DigitCode {
  int code;
  void (*extend)(const ExtEncoding& e, Tables& x);
  int (*rules)(const Tables& t, ConvCall& call);
};

constexpr DigitCode kCodes[] = {{10, Extend10, Rules10}, {36, Extend36, Rules36}, {72, Extend72, Rules72}};

Tables Build(const DigitCode& d) {
  const ExtEncoding& e = ExtTables(d.code);
  Tables x;
  x.main = e.in;
  x.brackets = "()<>[]{}";
  d.extend(e, x);
  for (std::size_t i = 0; i < x.brackets.size(); ++i) {
    x.plain.push_back(static_cast<char>(x.main[static_cast<unsigned char>(x.brackets[i])]));
  }
  for (std::size_t i = 0; i < x.plain.size(); ++i) x.mirrored.push_back(x.plain[i ^ 1]);
  return x;
}

int Convert(ConvCall& call) {
  const auto& [d, t] = call.TablesAs<FamilyCode<DigitCode, Tables>>();
  if (const int r = Shared(t, call); r >= 0) return r;
  return d.rules(t, call);
}

}  // namespace

void RegisterDigitCodes(CodeTable& table) { RegisterFamily(table, kCodes, Build, Convert); }

}  // namespace conv
