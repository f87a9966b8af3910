#include "convert/legacy/farexports.h"

#include "convert/convbytes.h"
#include "convert/convlatinrun.h"
#include "convert/findcharindex.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"
#include "platform/codepage.h"

namespace {

// Language-marked text in code page 1256: a letter that joins the next
// one is followed by the suffix byte that marks its joined form, so that a
// reader without shaping keeps the word's joins.
constexpr unsigned char kSuffix = 0x9F;
constexpr unsigned char kSecond = 0x8D;  // a second suffix: joined on both sides

struct FarTables {
  ConvMainTable main{};
  std::string fillers;       // kashida, non-joiner: the suffix alone
  std::string joinedNext;    // glyphs that join the next one: T and the suffix
  std::string joinedBoth;    // medial forms: T and the second suffix
};

FarTables Build() {
  FarTables t;
  const ConvStringTable& cp = Tables38().main;
  for (std::size_t i = 0; i < t.main.size(); ++i) {
    t.main[i] = cp[i].empty() ? 0 : static_cast<unsigned char>(cp[i].back());
  }
  for (int b = 0; b < 0x80; ++b) t.main[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
  for (int g = 0x80; g < 0x100; ++g) {
    const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
    if (!row) continue;
    if (row->kind == glyph::GlyphKind::Kashida || row->kind == glyph::GlyphKind::Zwnj) {
      t.fillers.push_back(static_cast<char>(g));
    } else if (row->kind == glyph::GlyphKind::Letter && row->form == glyph::GlyphForm::Medi) {
      t.joinedBoth.push_back(static_cast<char>(g));
    } else if (row->kind == glyph::GlyphKind::Letter && row->form == glyph::GlyphForm::Init) {
      t.joinedNext.push_back(static_cast<char>(g));
    }
  }
  return t;
}

const FarTables& Tables() {
  static const FarTables t = Build();
  return t;
}

int Latin(ConvCall& call, const ConvMainTable& main) {
  if (!ConvStartsLatinRun(call.site, call.shared)) return -1;
  const int taken = ConvLatinRun(call.site, call.out, call.shared, main);
  if (taken != 0 || !call.out.empty()) return taken;
  return -1;
}

}  // namespace

namespace {

enum class ParagraphMark { LineEnd, Table };

int Convert(ConvCall& call, ParagraphMark mark) {
  const FarTables& t = Tables();
  const int latin = Latin(call, t.main);
  if (latin >= 0) return latin;
  const unsigned char c = call.site.C();
  std::string& out = call.out;
  if (c == 0xB1 && mark == ParagraphMark::LineEnd) {
    out += "\r\n";
  } else if (ConvInList(t.fillers, c)) {
    ConvPut(out, kSuffix);
  } else if (ConvInList(t.joinedNext, c)) {
    ConvPut(out, t.main[c]);
    ConvPut(out, kSuffix);
  } else if (ConvInList(t.joinedBoth, c)) {
    ConvPut(out, t.main[c]);
    ConvPut(out, kSecond);
  } else {
    ConvPut(out, t.main[c]);
  }
  return 1;
}

}  // namespace

int ConvExpFarChar11(ConvCall& call) { return Convert(call, ParagraphMark::LineEnd); }

namespace {

// The words the word glyphs of the encoding (the allah and salla
// ligatures) stand for, written out in code page 1256.
const std::string& Written(std::size_t i) {
  static const std::string words[2] = {platform::Utf8ToCp1256("\u0627\u0644\u0644\u0647"),
                                       platform::Utf8ToCp1256("\u0635\u0644\u0649 \u0627\u0644\u0644\u0647 "
                                                              "\u0639\u0644\u064A\u0647 \u0648 \u0622\u0644\u0647")};
  return words[i];
}

}  // namespace

bool ConvAwayFromLatin(const ConvSite& s) {
  for (std::size_t k = 1; k <= 9; ++k) {
    const unsigned char b = s.At(s.Pos() + k);
    if (b < 0x20 || b >= 0x80) break;
    if (b >= '0' && b <= '~') return false;
  }
  for (std::size_t k = 1; k <= 9 && k <= s.Pos(); ++k) {
    const unsigned char b = s.At(s.Pos() - k);
    if (b < 0x20 || b >= 0x80) break;
    if (b >= '0' && b <= '~') return false;
  }
  return true;
}

int ConvExpFarChar4(ConvCall& call) {
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  if (c == '\t') return 1;
  if ((c == 0x1E || c == 0x1F) && ConvAwayFromLatin(s)) {
    call.out += Written(c - 0x1E);
    return 1;
  }
  if (c == '\r' && s.N(1) != '\n') {
    call.out += "\r\n";
    return 1;
  }
  // With the option 0 the Persian letters the code page lacks are written
  // as their Arabic neighbours.
  if (call.option == 0) {
    if (const int r = ConvArabicSubstitute(call)) return r;
  }
  return Convert(call, ParagraphMark::LineEnd);
}

int ConvArabicSubstitute(ConvCall& call) {
  const glyph::GlyphRow* row = glyph::StorageRow(call.site.C());
  if (!row || row->kind != glyph::GlyphKind::Letter || row->cp2 != 0) return 0;
  if (row->cp == U'\u06A9') {
    call.out.push_back(static_cast<char>(0xDF));  // kaf
    return 1;
  }
  if (row->cp == U'\u06CC') {
    call.out.push_back(static_cast<char>(0xED));  // yeh
    return 1;
  }
  return 0;
}
