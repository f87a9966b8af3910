#pragma once
// Drawing a shown name (shownname.h): its runs from the left, each in its
// font, all on one line centred in a row.
#include "controls/filedlg/shownname.h"
#include "foundation/kxfontrecord.h"
#include "foundation/language.h"
#include "platform/dc.h"

namespace controls {

struct NameFonts {
  KxFontRecord rightToLeft;  // the Persian or Arabic face
  foundation::Language rightToLeftLanguage = foundation::Language::Persian;
  KxFontRecord latin;  // the English face
};

// The faces of an interface language: Arabic-script names in its Persian
// or Arabic font `fontNumber` (the Persian list font under English), Latin
// names in the English font.
NameFonts LoadNameFonts(foundation::Language language, int fontNumber);

int NameWidth(const ShownName& name, const NameFonts& fonts);
// Draws from `x` in the row from `top` to `bottom`, in the DC's text colour.
void DrawName(platform::DC* dc, int x, int top, int bottom, const ShownName& name, const NameFonts& fonts);

}  // namespace controls
