/*
 * Answers from the glyph tables, the system version and the environment, keeping no state of its
 * own.
 */
#include "foundation/fontglyphs.h"

#include <cstdlib>
#include <cstring>

#include "foundation/glyphclasses.h"
#include "foundation/kxsystem.h"

namespace foundation {

int ErabClassOfMark(int erabFile, int code) {
  // The table starts at code 191, so code 200 reads entry 9.
  if (erabFile == 1 && code >= 191 && code <= 218)
    return glyph::ErabClassTable1()[static_cast<std::size_t>(code - 191)];
  if (erabFile == 2 && code >= 176 && code <= 208)
    return glyph::ErabClassTable2()[static_cast<std::size_t>(code - 176)];
  return 1;
}

bool IsStretchableGlyph(std::uint8_t code) { return glyph::IsStretchable(code); }

int FontSystemVersion() { return KxGetWinVersion(); }

int FontSystemLanguage() {
  // Only the first two letters count: "fa_IR.UTF-8" gives 0x0429.
  const char* lang = std::getenv("LANG");
  if (!lang) return 0x0409;
  if (std::strncmp(lang, "fa", 2) == 0) return 0x0429;
  if (std::strncmp(lang, "ar", 2) == 0) return 0x0401;
  return 0x0409;
}

}  // namespace foundation
