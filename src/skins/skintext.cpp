/*
 * Turns UTF-8 interface text into the byte codes the fonts draw, and picks a font size that fits.
 * LineGlyphs gives the codes from the start of the line, DrawingGlyphs builds on it for
 * left-to-right drawing, and FittingFont measures such codes against the room there is.
 */
#include "skins/skintext.h"

#include <algorithm>

#include "foundation/fontsample.h"
#include "foundation/fonttable.h"
#include "foundation/kxfontmanager.h"

namespace skins {

namespace {

// The English fonts draw code page 1252; what is not ASCII is not used by
// the tables and shows as a question mark.
std::string Latin(std::string_view utf8) {
  std::string out;
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    // Each character beyond ASCII gives one question mark, from its lead byte; continuation bytes
    // (10xxxxxx) are dropped, so the two bytes C3 A9 become a single '?'.
    if (c < 0x80)
      out.push_back(ch);
    else if ((c & 0xC0) != 0x80)
      out.push_back('?');
  }
  return out;
}

}  // namespace

std::string LineGlyphs(std::string_view utf8, foundation::Language language) {
  if (language == foundation::Language::English) return Latin(utf8);
  std::string glyphs = foundation::ScreenGlyphsFromUtf8(utf8);
  foundation::UseLanguageDigits(glyphs, language);
  return glyphs;
}

std::string DrawingGlyphs(std::string_view utf8, foundation::Language language) {
  std::string glyphs = LineGlyphs(utf8, language);
  // Reversing bytes reverses glyphs because each glyph is one byte.
  if (language != foundation::Language::English) std::reverse(glyphs.begin(), glyphs.end());
  return glyphs;
}

int FittingFont(KxFontManager& fonts, const std::string& glyphs, int font, foundation::Language language, int room) {
  if (fonts.GetTextWidth(glyphs, font, language) <= room) return font;
  auto rowOf = [&](int n) -> std::pair<const char*, int> {
    if (language == foundation::Language::English) {
      const auto& table = foundation::EnglishFontTable();
      if (n < 0 || n >= int(table.size())) return {nullptr, 0};
      return {table[std::size_t(n)].faceName, table[std::size_t(n)].height};
    }
    const auto& table = foundation::FarsiFontTable();
    if (n < 0 || n >= int(table.size())) return {nullptr, 0};
    return {table[std::size_t(n)].faceName, table[std::size_t(n)].height};
  };
  const auto [face, height] = rowOf(font);
  if (!face) return font;
  const int count =
      language == foundation::Language::English ? foundation::kEnglishFontCount : foundation::kFarsiFontCount;
  // `best` counts only once bestHeight is above 0; `smallest` starts as the font itself, which is
  // returned when the face has no smaller size to offer. With heights 20, 16, 14 and 12, where 14
  // and 12 fit, 14 wins; if none fits, 12 does.
  int best = font, bestHeight = 0, smallest = font, smallestHeight = height;
  for (int n = 0; n < count; ++n) {
    const auto [otherFace, otherHeight] = rowOf(n);
    if (!otherFace || std::string_view(otherFace) != face || otherHeight >= height) continue;
    KxFontRecord record;
    // Sizes the manager gives no record for are passed over, so they cannot be chosen.
    if (!fonts.GetFontInfo(n, record, language)) continue;
    if (otherHeight < smallestHeight) smallest = n, smallestHeight = otherHeight;
    if (otherHeight > bestHeight && fonts.GetTextWidth(glyphs, n, language) <= room) best = n, bestHeight = otherHeight;
  }
  return bestHeight > 0 ? best : smallest;
}

}  // namespace skins
