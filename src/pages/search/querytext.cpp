#include "pages/search/querytext.h"

#include "foundation/glyphtext.h"
#include "foundation/kxstrings.h"

namespace pages {

namespace {

// The stored glyph of the Arabic-script question mark.
char QuestionGlyph() {
  static const char glyph = [] {
    const std::string g = glyph::Utf8ToGlyphs("\u061F").glyphs;
    return g.size() == 1 ? g[0] : '?';
  }();
  return glyph;
}

// What a page character stands for in the parser's text, or 0 for a
// character the conversion handles.
char Replacement(char c) {
  if (c == kGroupOpenChar) return '(';
  if (c == kGroupCloseChar) return ')';
  if (c == '?' || c == QuestionGlyph()) return kAnyOneByte;
  return 0;
}

}  // namespace

std::string ParserQuery(std::string_view typed) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    const char sign = i < typed.size() ? Replacement(typed[i]) : 0;
    if (i < typed.size() && !sign) continue;
    if (i > start) out += KxConvertQueryText(typed.substr(start, i - start));
    if (sign) out += sign;
    start = i + 1;
  }
  return out;
}

}  // namespace pages
