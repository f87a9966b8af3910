#include "convert/legacy/specialglyphs.h"

#include "convert/findcharindex.h"
#include "convert/legacy/extencodings.h"
#include "foundation/glyphtable.h"
#include "platform/codepage.h"

const ConvSpecialGlyphs& SpecialGlyphs() {
  static const ConvSpecialGlyphs s = [] {
    using glyph::GlyphForm;
    ConvSpecialGlyphs x;
    struct Row {
      int glyph;
      const char* utf8;
    };
    const auto lamAlef = glyph::StorageByteOf(U'\u0644', GlyphForm::Isol, U'\u0627');
    const Row rows[] = {
        {0x1E, "\u0627\u0644\u0644\u0647"},
        {0x1F, "\u0635\u0644\u0649 \u0627\u0644\u0644\u0647 \u0639\u0644\u064A\u0647 \u0648 \u0622\u0644\u0647"},
        {lamAlef ? *lamAlef : 0, "\u0644\u0627"},
        {ShapeOnlyGlyph(U'\u0644', GlyphForm::Isol, U'\u0622'), "\u0644\u0622"},
        {ShapeOnlyGlyph(U'\u0644', GlyphForm::Fina, U'\u0622'), "\u0644\u0622"},
        {ShapeOnlyGlyph(U'\u0644', GlyphForm::Isol, U'\u0623'), "\u0644\u0623"},
        {ShapeOnlyGlyph(U'\u0644', GlyphForm::Fina, U'\u0623'), "\u0644\u0623"},
        {ShapeOnlyGlyph(U'\u0644', GlyphForm::Isol, U'\u0625'), "\u0644\u0625"},
        {ShapeOnlyGlyph(U'\u0644', GlyphForm::Fina, U'\u0625'), "\u0644\u0625"},
    };
    for (std::size_t i = 0; i < 9; ++i) {
      x.glyphs.push_back(static_cast<char>(rows[i].glyph));
      x.expansions[i] = platform::Utf8ToCp1256(rows[i].utf8);
    }
    return x;
  }();
  return s;
}

namespace {

// A byte that a look over the neighbours stops at.
bool StopsLook(unsigned char b) { return b < 0x20 || b >= 0x80; }
bool Latin(unsigned char b) { return b >= '0' && b <= '~'; }

}  // namespace

bool ConvExpandSpecialGlyph(const ConvSite& s, std::string& out) {
  const int k = FindListIndex(SpecialGlyphs().glyphs, s.C());
  if (k < 0) return false;
  for (std::size_t d = 1; d <= 9; ++d) {
    const unsigned char b = s.At(s.Pos() + d);
    if (StopsLook(b)) break;
    if (Latin(b)) return false;
  }
  for (std::size_t d = 1; d <= 9 && d <= s.Pos(); ++d) {
    const unsigned char b = s.At(s.Pos() - d);
    if (StopsLook(b)) break;
    if (Latin(b)) return false;
  }
  out += SpecialGlyphs().expansions[static_cast<std::size_t>(k)];
  return true;
}
