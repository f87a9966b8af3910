#pragma once
// Arabic-Indic digits in their Arabic shapes. Persian faces (Nazli, Titr)
// map U+0664-U+0666 to their Persian glyphs (۴ ۵ ۶), so Arabic text drawn
// with them would show Persian digits; such a face borrows those digits
// from a face that draws the Arabic shapes, sized to its own digits.
#include <string>

#include "sourceface.h"

namespace fontgen {

// The Arabic-Indic and Persian digits whose shapes differ (٤ ۴, ٥ ۵, ٦ ۶).
inline constexpr char32_t kArabicDigitsThatDiffer[] = {0x0664, 0x0665, 0x0666};
// The Persian digit of the same value as an Arabic-Indic one.
inline char32_t PersianDigitOf(char32_t arabic) { return arabic - 0x0660 + 0x06F0; }

struct DigitDonor {
  const SourceFace* face = nullptr;  // null: the face draws every Arabic digit itself
  double scale = 1.0;                // donor size over the face's size, so that the digits match in height
  std::u32string digits;             // the Arabic-Indic digits taken from the donor
};

// The digits that `face` draws in their Persian shapes, to be taken from
// `donor` (which draws them in Arabic shapes) at the face's digit height.
DigitDonor ArabicDigitDonor(const SourceFace& face, const SourceFace& donor);

// Whether `face` draws the two characters alike.
bool DrawnAlike(const SourceFace& face, char32_t a, char32_t b);

}  // namespace fontgen
