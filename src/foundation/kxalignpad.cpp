/*
 * Pads text to a width in a font; without a font or positive width the text comes back unchanged.
 */
#include "foundation/kxalignpad.h"

#include "foundation/kxfontmanager.h"

std::string KxPadToWidth(int width, const KxFontRecord* font, std::string_view text) {
  if (width <= 0 || !font) return std::string(text);
  return KxFontManager::PadToWidth(width, *font, text);
}
