/*
 * A null font is caught here, before the font manager's PadToWidth takes it by reference.
 */
#include "foundation/alignpad.h"

#include "foundation/kxfontmanager.h"

namespace foundation {

std::string PadToWidth(int width, const KxFontRecord* font, std::string_view text) {
  if (width <= 0 || !font) return std::string(text);
  return KxFontManager::PadToWidth(width, *font, text);
}

}  // namespace foundation
