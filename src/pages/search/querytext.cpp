#include "pages/search/querytext.h"

#include "foundation/glyphclasses.h"
#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"
#include "foundation/kxstrings.h"

namespace pages {

namespace {

// The screen glyph of the Arabic-script question mark, as its key types it
// (its storage byte is the ordered AND's operator glyph).
char QuestionGlyph() {
  static const char glyph = [] {
    for (int d = 1; d < 256; ++d)
      if (const glyph::GlyphRow* row = glyph::ScreenRow(static_cast<std::uint8_t>(d)); row && row->cp == U'\u061F')
        return static_cast<char>(d);
    return '?';
  }();
  return glyph;
}

// What a page character stands for in the parser's text, or 0 for a
// character the conversion handles.
char Replacement(char c, bool pattern) {
  if (pattern && c == '*') return '*';
  if (!pattern && c == kGroupOpenChar) return '(';
  if (!pattern && c == kGroupCloseChar) return ')';
  if (c == '?' || c == QuestionGlyph()) return kAnyOneByte;
  return 0;
}

// True when `d` goes on the word before it: a letter or the kashida, but no
// operator glyph (the text fonts' marks share their bytes).
bool ContinuesWord(char d) {
  const auto b = static_cast<std::uint8_t>(d);
  for (const glyph::QueryOperatorGlyph& op : glyph::QueryOperatorGlyphs())
    if (op.glyph == b) return false;
  const glyph::GlyphRow* row = glyph::ScreenRow(b);
  return row && (row->kind == glyph::GlyphKind::Letter || row->kind == glyph::GlyphKind::Kashida);
}

// The text with every word's last letter in its unjoined form.
std::string WithWordEndsUnjoined(std::string_view typed) {
  const glyph::ScreenShapingLists& shaping = glyph::ScreenShaping();
  std::string text(typed);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i + 1 < text.size() && ContinuesWord(text[i + 1])) continue;
    const std::size_t at = shaping.j.find(text[i]);
    if (text[i] != 0 && at != std::string::npos && at < shaping.k.size()) text[i] = shaping.k[at];
  }
  return text;
}

std::string Converted(std::string_view typedText, bool pattern) {
  const std::string unjoined = WithWordEndsUnjoined(typedText);
  const std::string_view typed = unjoined;
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    const char sign = i < typed.size() ? Replacement(typed[i], pattern) : 0;
    if (i < typed.size() && !sign) continue;
    if (i > start) out += KxConvertQueryText(typed.substr(start, i - start));
    if (sign) out += sign;
    start = i + 1;
  }
  return out;
}

}  // namespace

std::string ParserQuery(std::string_view typed) { return Converted(typed, false); }

bool HoldsWildcard(std::string_view typed) {
  return typed.find_first_of(std::string{'?', '*', QuestionGlyph()}) != std::string_view::npos;
}

std::string PatternText(std::string_view typed) { return Converted(typed, true); }

}  // namespace pages
