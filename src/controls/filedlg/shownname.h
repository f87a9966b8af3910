#pragma once
// How a file or folder name read from disk is shown in the program's
// fonts. Names are outside input: any bytes but '/' and zero. A name with
// Arabic-script letters is drawn right to left: its Arabic-script parts
// shaped and joined in the Persian fonts, its Latin runs in order in the
// English fonts: by the glyph encoding's run rule (glyph::LatinRuns), from
// the first to the last Latin letter or digit of a stretch of ASCII signs
// and blanks, so "My Notes.txt" is one run, not two words laid out apart.
// Any other name is drawn in the English fonts. A byte that is not UTF-8, a
// control character or a character the fonts have no glyph for is shown as
// the replacement mark '?'. The file operations keep the exact
// bytes; only what is drawn changes.
#include <string>
#include <string_view>
#include <vector>

namespace controls {

struct ShownName {
  struct Run {
    std::string glyphs;  // in drawing order, left to right
    bool latin = false;  // drawn in the English fonts
  };
  std::vector<Run> runs;     // from the left
  std::string glyphs;        // every run's glyphs, from the left
  bool rightToLeft = false;  // the name has Arabic-script letters
};

inline constexpr char kReplacementMark = '?';

ShownName ShowName(std::string_view bytes);

// A name inside a message stands between the Unicode isolate marks (FIRST
// STRONG ISOLATE, POP DIRECTIONAL ISOLATE): it takes its own direction, and
// whoever draws the message draws the name as ShowName shows it.
inline constexpr std::string_view kNameStart = "\xE2\x81\xA8";
inline constexpr std::string_view kNameEnd = "\xE2\x81\xA9";
// A name's bytes as they stand inside a message (UTF-8): between the marks,
// each byte that is no text, each control character and each direction
// mark as the replacement mark, so that the name ends where it ends.
std::string IsolatedName(std::string_view bytes);

}  // namespace controls
