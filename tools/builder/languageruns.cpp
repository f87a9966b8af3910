#include "languageruns.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/glyphtext.h"
#include "foundation/viewmarkup.h"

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

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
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

bool EncodeInLanguageRuns(std::string_view utf8, foundation::Language language, std::string* out, std::string* error) {
  const glyph::GlyphText text = glyph::Utf8ToGlyphs(utf8);
  if (!text.ok()) {
    *error = "\"" + std::string(utf8) + "\" has no place in the glyph encoding: " + text.error;
    return false;
  }
  // The blanks part the stored words as they part the written ones: a Latin
  // run turned round keeps its blanks among its own words, which no
  // language code goes before.
  const std::vector<std::string_view> written = Words(utf8), stored = Words(text.glyphs);
  out->clear();
  foundation::Language reading = language;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (i > 0) *out += ' ';
    std::optional<foundation::Language> only;
    if (written.size() == stored.size()) {
      const glyph::GlyphText word = glyph::Utf8ToGlyphs(written[i]);
      if (word.ok() && !WordLanguage(written[i], word.glyphs, &only, error)) return false;
    }
    if (only && *only != reading) {
      reading = *only;
      *out += foundation::ViewLanguageCode(reading);
    }
    *out += stored[i];
  }
  return true;
}

}  // namespace builder
