#include "pages/search/querytext.h"

#include <algorithm>

#include "foundation/glyphclasses.h"
#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"
#include "foundation/kxstrings.h"
#include "foundation/latinorder.h"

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

bool IsOperatorGlyph(std::uint8_t d) {
  for (const glyph::QueryOperatorGlyph& op : glyph::QueryOperatorGlyphs())
    if (op.glyph == d) return true;
  return false;
}

// True when `d` goes on the word before it: a letter or the kashida, but no
// operator glyph (the text fonts' marks share their bytes).
bool ContinuesWord(char d) {
  const auto b = static_cast<std::uint8_t>(d);
  if (IsOperatorGlyph(b)) return false;
  const glyph::GlyphRow* row = glyph::ScreenRow(b);
  return row && (row->kind == glyph::GlyphKind::Letter || row->kind == glyph::GlyphKind::Kashida);
}

// The text with every word's last letter in its unjoined form; a Latin
// letter is no Arabic letter, and a mark after a letter ends no word.
std::string WithWordEndsUnjoined(std::string_view typed, const std::vector<bool>& latin) {
  const glyph::ScreenShapingLists& shaping = glyph::ScreenShaping();
  std::string text(typed);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (latin[i]) continue;
    std::size_t next = i + 1;
    while (next < text.size() && !latin[next] && !IsOperatorGlyph(static_cast<std::uint8_t>(text[next])) &&
           glyph::IsScreenMark(static_cast<std::uint8_t>(text[next])))
      ++next;
    if (next < text.size() && !latin[next] && ContinuesWord(text[next])) continue;
    const std::size_t at = shaping.j.find(text[i]);
    if (text[i] != 0 && at != std::string::npos && at < shaping.k.size()) text[i] = shaping.k[at];
  }
  return text;
}

// The words without their marks, as the index keeps them: a word kept with
// them (in the profile, from an earlier run) is the same word.
std::string WithoutMarks(std::string text) {
  std::erase_if(text, [](char c) { return glyph::IsStorageMark(static_cast<std::uint8_t>(c)); });
  return text;
}

// A stretch without Latin letters: the page's characters, and the words and
// signs between them through the query conversion.
std::string ConvertedPiece(std::string_view typed, bool pattern) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    const char sign = i < typed.size() ? Replacement(typed[i], pattern) : 0;
    if (i < typed.size() && !sign) continue;
    if (i > start) out += WithoutMarks(KxConvertQueryText(typed.substr(start, i - start)));
    if (sign) out += sign;
    start = i + 1;
  }
  return out;
}

std::string Converted(std::string_view typedText, bool pattern, std::vector<bool> latin) {
  std::string text(typedText);
  latin.resize(text.size(), false);
  // A Latin run reads left to right inside the reading order: turned, it
  // reads as written. Its letters stay themselves and each other byte
  // goes through the conversion alone (its digits are in their order
  // already).
  std::vector<bool> inRun(text.size(), false);
  if (std::find(latin.begin(), latin.end(), true) != latin.end()) {
    // The runs stand where they stood once turned.
    for (const auto& [begin, end] : glyph::LatinRunsOf(text, latin, false, glyph::LineOrder::RightToLeft))
      std::fill(inRun.begin() + static_cast<std::ptrdiff_t>(begin), inRun.begin() + static_cast<std::ptrdiff_t>(end),
                true);
    glyph::TurnLatinRuns(text, latin, false, glyph::LineOrder::RightToLeft);
  }
  const std::string unjoined = WithWordEndsUnjoined(text, latin);
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= unjoined.size(); ++i) {
    if (i < unjoined.size() && !inRun[i]) continue;
    if (i > start) out += ConvertedPiece(std::string_view(unjoined).substr(start, i - start), pattern);
    if (i < unjoined.size()) out += latin[i] ? unjoined.substr(i, 1) : ConvertedPiece(unjoined.substr(i, 1), pattern);
    start = i + 1;
  }
  return out;
}

}  // namespace

std::string ParserQuery(std::string_view typed, const std::vector<bool>& latin) {
  return Converted(typed, false, latin);
}

bool HoldsWildcard(std::string_view typed) {
  return typed.find_first_of(std::string{'?', '*', QuestionGlyph()}) != std::string_view::npos;
}

std::string PatternText(std::string_view typed) { return Converted(typed, true, {}); }

}  // namespace pages
