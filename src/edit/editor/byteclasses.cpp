/*
 * Sorts single bytes of editor text into classes by fixed ranges and by the glyph tables. The
 * classes overlap: digits and most ASCII punctuation are separators too, so '5' is not a word
 * byte.
 */
#include "edit/editor/byteclasses.h"

#include "foundation/glyphtable.h"
#include "foundation/kxfarsi.h"

namespace edit {

bool IsZeroWidthMark(std::uint8_t b) { return KxFarsi::IsZeroWidthMark(b); }

bool IsSeparator(std::uint8_t b) { return (b >= 24 && b <= 64) || (b >= 123 && b <= 127) || (b >= 176 && b <= 225); }

// CR and LF lie below the separator ranges and therefore have to be excluded by name.
bool IsWordByte(std::uint8_t b) { return b != 0 && b != kCR && b != kLF && !IsSeparator(b); }

bool IsWordEnd(std::uint8_t b) { return IsSeparator(b) && glyph::IsStorageLetter(b); }

bool IsLatinLetter(std::uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

bool IsLatinPunct(std::uint8_t b) {
  return (b >= 24 && b <= 31) || (b >= 33 && b <= 47) || (b >= 58 && b <= 64) || (b >= 91 && b <= 96) ||
         (b >= 123 && b <= 127);
}

bool IsRtlChar(std::uint8_t b) { return KxFarsi::IsRightToLeftGlyph(b); }

}  // namespace edit
