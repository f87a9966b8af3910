#pragma once
// Arabic-Indic digits in their Arabic shapes. Persian faces (Nazli, Titr)
// map U+0664-U+0666 to their Persian glyphs (۴ ۵ ۶), so Arabic text drawn
// with them would show Persian digits; such a face borrows those digits
// from a face that draws the Arabic shapes, sized to its own digits.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "codeglyphs.h"
#include "sourceface.h"
#include "truetypewrapper.h"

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

// The print font's glyphs for the codes of `chars` that stand for the
// donor's digits: the donor's outlines in the face's units, scaled as the
// screen strikes scale them.
std::vector<AddedGlyph> DigitGlyphs(const DigitDonor& donor, const SourceFace& face,
                                    const std::array<char32_t, 256>& chars);

// (Persian digit code, Arabic-Indic digit code) of the glyph set, for each
// pair whose shapes differ and that the set holds both of.
std::vector<std::pair<int, int>> DigitCodePairs(const CodeGlyphs& glyphs);

// Whether `face` draws the two characters alike.
bool DrawnAlike(const SourceFace& face, char32_t a, char32_t b);

}  // namespace fontgen
