#pragma once
// How a file or folder name read from disk is shown in the program's
// fonts. Names are outside input: any bytes but '/' and zero. A name with
// Arabic-script letters is shaped and drawn in the Persian fonts, right to
// left with its Latin runs in order; any other name is drawn in the English
// fonts. A byte that is not UTF-8, a control character or a character the
// fonts have no glyph for is shown as the replacement mark '?'. The file
// operations keep the exact bytes; only what is drawn changes.
#include <string>
#include <string_view>

namespace controls {

struct ShownName {
  std::string glyphs;        // in drawing order, left to right
  bool rightToLeft = false;  // drawn in the Persian fonts
};

inline constexpr char kReplacementMark = '?';

ShownName ShowName(std::string_view bytes);

}  // namespace controls
