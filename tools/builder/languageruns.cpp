#include "languageruns.h"

#include <optional>

#include "foundation/glyphtext.h"

namespace builder {
namespace {

// The yeh and kaf letters of UTF-8 text, in order. Each is two bytes whose
// first never continues another character, so a byte-wise search finds
// them only where they stand.
std::string YehsAndKafs(std::string_view utf8) {
  std::string letters;
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    const std::string_view ch = utf8.substr(i, 2);
    if (ch == "\u064A" || ch == "\u0643" || ch == "\u06CC" || ch == "\u06A9") letters += ch;
  }
  return letters;
}

}  // namespace

bool WordLanguage(std::string_view utf8, std::string_view glyphs, std::optional<foundation::Language>* language,
                  std::string* error) {
  const std::string letters = YehsAndKafs(utf8);
  const auto reads = [&](foundation::Language l) { return YehsAndKafs(glyph::GlyphsToUtf8(glyphs, l)) == letters; };
  const bool persian = reads(foundation::Language::Persian), arabic = reads(foundation::Language::Arabic);
  if (!persian && !arabic) {
    *error = "\"" + std::string(utf8) + "\" joins a Persian and an Arabic yeh or kaf to the letters after them: " +
             "their glyphs are one, and no language reads the word back";
    return false;
  }
  *language = persian && arabic ? std::nullopt
              : persian         ? std::optional(foundation::Language::Persian)
                                : std::optional(foundation::Language::Arabic);
  return true;
}

}  // namespace builder
