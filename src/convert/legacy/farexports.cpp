#include "convert/legacy/farexports.h"

#include "convert/convbytes.h"
#include "convert/convlatinrun.h"
#include "convert/findcharindex.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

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


}  // namespace

namespace {

enum class ParagraphMark { LineEnd, Table };

int Convert(ConvCall& call, ParagraphMark mark) {
  const FarTables& t = Tables();
  const int latin = ConvLatinRunStep(call.site, call.out, call.shared, t.main);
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

// Code 37 has no paragraph-mark rule: 0xB1, CR and LF go through the table.
int ConvExpFarChar37(ConvCall& call) { return Convert(call, ParagraphMark::Table); }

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
