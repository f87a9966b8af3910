#include "convert/legacy/extencodings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"

#include "convert/glyphtablesource.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::Storage;

constexpr int kTypedFullStop = 0xDD;
// The thousands separator came after the layouts were numbered: it has no
// code of its own, so that files written before keep their codes, and goes
// out as the ASCII comma.
constexpr int kThousandsSeparator = 0xDC;

bool Carried(int g) {
  if (g == 0x1E || g == 0x1F) return true;
  return g >= 0x80 && g != kTypedFullStop && g != kThousandsSeparator &&
         glyph::StorageKind(static_cast<std::uint8_t>(g)) != glyph::GlyphKind::Control;
}

int Kashida() { return Storage(U'\u0640', glyph::GlyphForm::None); }

// The glyphs of the layout in its own order: each file type starts its
// numbering at another glyph, so that no two layouts agree.
std::vector<int> Order(int rotation) {
  std::vector<int> glyphs;
  for (int g = 0; g < 0x100; ++g) {
    if (Carried(g)) glyphs.push_back(g);
  }
  std::rotate(glyphs.begin(), glyphs.begin() + rotation % static_cast<int>(glyphs.size()), glyphs.end());
  return glyphs;
}

// Code 3 writes every byte up to 0x81 as it stands, so its layout keeps
// them (the marks, the word glyphs, 0x80 and 0x81) at their storage bytes.
bool KeptAsStored(int code, int g) { return code == 3 && g <= 0x81; }

// Code 60 reads the bytes after a letter from 0xCB on as marks: its layout
// keeps its marks in 0xCB..0xDB, in this order (fatha at 0xCB, the hamza
// sign at 0xD0, kasra and damma at 0xD2 and 0xD3, as its rules name them).
constexpr int kMarkBase60 = 0xCB;
constexpr unsigned char kMarkOrder60[] = {0x01, 0x04, 0x05, 0x06, 0x07, 0x0F, 0x0B, 0x03, 0x02,
                                          0x0C, 0x0E, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};

// Bytes a layout keeps out of its numbering: those the import of file type
// 4101 gives roles of their own, and the bytes codes 3 and 60 fix.
bool Reserved(int fileType, int code) {
  if (fileType == 3) return code < 0x82;
  if (fileType == 60) return code >= kMarkBase60 && code < kMarkBase60 + 17;
  return fileType == 4101 && (code == 0x83 || code == 0x8A || code == 0x90 || code == 0xA0);
}

// The code a layout fixes for a mark; 0 when it numbers its marks in turn.
int FixedMarkCode(int fileType, int mark) {
  if (fileType == 3) return mark;
  if (fileType != 60) return 0;
  int i = 0;
  while (kMarkOrder60[i] != mark) ++i;
  return kMarkBase60 + i;
}

void Common(ExtEncoding& e, const std::vector<int>& glyphs, int fileType) {
  for (int b = 0x20; b < 0x7F; ++b) e.out[b] = e.in[b] = static_cast<unsigned char>(b);
  e.out['\r'] = e.in['\r'] = '\r';
  e.out['\n'] = e.in['\n'] = '\n';
  e.out['\t'] = e.in['\t'] = '\t';
  e.out[kTypedFullStop] = '.';
  e.out[kThousandsSeparator] = ',';
  int code = 0x80;
  auto next = [&] {
    while (Reserved(fileType, code)) ++code;
    return code++;
  };
  for (int g : glyphs) {
    if (KeptAsStored(fileType, g)) {
      e.out[g] = e.in[g] = static_cast<unsigned char>(g);
      continue;
    }
    code = next();
    e.out[g] = static_cast<unsigned char>(code);
    e.in[code] = static_cast<unsigned char>(g);
    ++code;
  }
  for (int g = 1; g < 0x20; ++g) {
    if (!glyph::IsStorageMark(static_cast<std::uint8_t>(g))) continue;
    const int fixed = FixedMarkCode(fileType, g);
    const int markCode = fixed != 0 ? fixed : next();
    e.out[g] = static_cast<unsigned char>(markCode);
    e.in[markCode] = static_cast<unsigned char>(g);
    Add(e.marks, g);
    Add(e.markCodes, markCode);
  }
  e.stroke = static_cast<unsigned char>(next());
  e.stroke2 = 0x7F;
  for (unsigned char& a : e.alternates) a = static_cast<unsigned char>(next());
  // The import of 4101 has no pair codes; its reserved bytes take their room.
  if (fileType != 4101) {
    for (unsigned char& p : e.pairCodes) p = static_cast<unsigned char>(next());
  }
  for (int g = 0; g < 0x100; ++g) {
    if (Carried(g) && glyph::JoinsNext(static_cast<std::uint8_t>(g))) Add(e.joinNext, g);
  }
}

void Visual(ExtEncoding& e, int fileType) {
  // Alefs after a joining glyph take a code of their own.
  for (char32_t alef : {U'\u0627', U'\u0622', U'\u0623', U'\u0625'}) {
    Add(e.formGlyphs, Storage(alef, glyph::GlyphForm::Fina));
  }
  for (std::size_t i = 0; i < e.formGlyphs.size(); ++i) {
    e.in[e.alternates[i]] = static_cast<unsigned char>(e.formGlyphs[i]);
  }
  // Keheh, Arabic kaf and gaf are drawn with the stroke after them; the free
  // forms of seen, sheen, sad, dad and noon with the second stroke, their
  // tail.
  const std::pair<char32_t, glyph::GlyphForm> stroked[] = {
      {U'\u06A9', glyph::GlyphForm::Medi}, {U'\u06A9', glyph::GlyphForm::Isol}, {U'\u0643', glyph::GlyphForm::Fina},
      {U'\u0643', glyph::GlyphForm::Isol}, {U'\u06AF', glyph::GlyphForm::Medi}, {U'\u06AF', glyph::GlyphForm::Isol}};
  for (const auto& [cp, form] : stroked) {
    Add(e.splitGlyphs, Storage(cp, form));
    Add(e.splitCodes, e.stroke);
  }
  for (char32_t cp : {U'\u0633', U'\u0634', U'\u0635', U'\u0636', U'\u0646'}) {
    Add(e.splitGlyphs, Storage(cp, glyph::GlyphForm::Isol));
    Add(e.splitCodes, e.stroke2);
  }
  // Lam before an alef of the pair list: one code for the two glyphs.
  const int lam = Storage(U'\u0644', glyph::GlyphForm::Medi);
  const char32_t seconds[] = {U'\u0647', U'\u0645'};
  for (std::size_t i = 0; i < 2 && e.pairCodes[i] != 0; ++i) {
    Add(e.pairLeads, lam);
    Add(e.pairSeconds, Storage(seconds[i], glyph::GlyphForm::Fina));
    e.in[e.pairCodes[i]] = static_cast<unsigned char>(e.pairSeconds[i]);
  }
  if (fileType == 4101) {
    e.pairGlyphCode = 0x8A;
    e.in[0x8A] = static_cast<unsigned char>(lam);
    e.pairSecondGlyph = static_cast<unsigned char>(Kashida());
  }
}

ExtEncoding Build(int fileType) {
  static const std::map<int, int> kRotations = {{4098, 0}, {4101, 17}, {4102, 33}, {4103, 51}, {4104, 68}};
  const auto it = kRotations.find(fileType);
  // The layouts of the converter codes no file type names start at a glyph
  // of their own too.
  // Code 60 starts where the glyphs that may stand among its marks
  // (0xDC..0xF1: teh marbuta, the signs, the ligatures conversion never
  // writes) fall into that range.
  const int rotation = it != kRotations.end() ? it->second : fileType == 60 ? 74 : (fileType * 7) % 97;
  ExtEncoding e;
  Common(e, Order(rotation), fileType);
  Visual(e, fileType);
  e.threeCodes = ExtCodesOf(e, kThreeLetters, glyph::GlyphForm::Isol);
  return e;
}

}  // namespace

const ExtEncoding& ExtTables(int fileType) {
  // Built on first use; conversions run on one thread.
  static std::map<int, ExtEncoding> tables;
  auto it = tables.find(fileType);
  if (it == tables.end()) it = tables.emplace(fileType, Build(fileType)).first;
  return it->second;
}

std::string StorageGlyphsOf(std::u32string_view letters, glyph::GlyphForm form) {
  std::string glyphs;
  for (const char32_t cp : letters) {
    const auto g = glyph::StorageByteOf(cp, form);
    ConvPut(glyphs, g ? *g : 0);
  }
  return glyphs;
}

std::string ExtCodesOf(const ExtEncoding& e, std::u32string_view letters, glyph::GlyphForm form) {
  return ExtCodes(e, StorageGlyphsOf(letters, form));
}

std::string ExtCodes(const ExtEncoding& e, std::string_view glyphs) {
  std::string codes;
  for (const char g : glyphs) ConvPut(codes, e.out[static_cast<unsigned char>(g)]);
  return codes;
}

namespace {

std::string FirstGlyphs(std::size_t count, bool (*test)(std::uint8_t)) {
  std::string glyphs;
  for (int g = 1; g < 0x100 && glyphs.size() < count; ++g) {
    if (test(static_cast<std::uint8_t>(g))) glyphs.push_back(static_cast<char>(g));
  }
  return glyphs;
}

}  // namespace

std::string FirstJoiningGlyphs(std::size_t count) { return FirstGlyphs(count, glyph::JoinsNext); }
std::string FirstJoinedGlyphs(std::size_t count) { return FirstGlyphs(count, glyph::AcceptsJoin); }

int ConvAlternativeCode(const ExtEncoding& e, ConvCall& call, bool alsoA0) {
  const unsigned char n1 = call.site.N(1);
  if (n1 != 0x90 && !(alsoA0 && n1 == 0xA0)) return 0;
  static const std::string joining = StorageGlyphsOf(kThreeLetters, glyph::GlyphForm::Medi);
  const int k = FindListIndex(e.threeCodes, call.site.C());
  if (k < 0) return 0;
  return ConvPutEntry(call.out, ConvParallelEntry(joining, k));
}

std::vector<ExtSplitCode> ExtSplitCatalogue(const ExtEncoding& e) {
  using glyph::GlyphForm;
  auto g = [](char32_t cp, GlyphForm form) { return static_cast<unsigned char>(Storage(cp, form)); };
  std::vector<ExtSplitCode> codes;
  const unsigned char kashida = g(U'\u0640', GlyphForm::None);
  const char32_t drawn[] = {U'\u0633', U'\u0634', U'\u0635', U'\u0636'};
  for (std::size_t i = 0; i < 4; ++i) codes.push_back({e.alternates[i], g(drawn[i], GlyphForm::Medi), kashida});
  const unsigned char lam = g(U'\u0644', GlyphForm::Medi);
  codes.push_back({e.pairCodes[0], lam, g(U'\u0647', GlyphForm::Fina)});
  codes.push_back({e.pairCodes[1], lam, g(U'\u0645', GlyphForm::Fina)});
  for (const char32_t alef : {U'\u0622', U'\u0623', U'\u0625'}) {
    for (const GlyphForm form : {GlyphForm::Isol, GlyphForm::Fina}) {
      codes.push_back({e.out[convtables::ShapeOnlyStorage(U'\u0644', form, alef)], lam, g(alef, GlyphForm::Fina)});
    }
  }
  return codes;
}

}  // namespace conv
