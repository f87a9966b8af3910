#include "skins/skintext.h"

#include <algorithm>

#include "foundation/fontsample.h"

namespace skins {

namespace {

// The English fonts draw code page 1252; what is not ASCII is not used by
// the tables and shows as a question mark.
std::string Latin(std::string_view utf8) {
  std::string out;
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80)
      out.push_back(ch);
    else if ((c & 0xC0) != 0x80)
      out.push_back('?');
  }
  return out;
}

}  // namespace

std::string LineGlyphs(std::string_view utf8, int language) {
  if (language == 2) return Latin(utf8);
  std::string glyphs = foundation::ScreenGlyphsFromUtf8(utf8);
  foundation::UseLanguageDigits(glyphs, language);
  return glyphs;
}

std::string DrawingGlyphs(std::string_view utf8, int language) {
  std::string glyphs = LineGlyphs(utf8, language);
  if (language != 2) std::reverse(glyphs.begin(), glyphs.end());
  return glyphs;
}

}  // namespace skins
