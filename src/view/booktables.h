#pragma once
// Formatting tables like those a book view sets up: a second palette, font
// groups beside the default one and the font-colour pairs that the data
// provider's text selects (headings, quotations, centred lines). For a view
// (view::ViewCore, KxView) or a view item (KxTabView), which add alike.
#include "foundation/kxcolor.h"
#include "view/kxvinfo.h"
#include "foundation/language.h"

// False when a table refused an entry.
template <class View>
bool SetUpBookTables(View& core) {
  bool ok = core.AddPalette(KxVInfo::PaletteFromArgs(
                {foundation::kBlue, foundation::kWhite, foundation::kRed, foundation::kBlue, foundation::kWhite,
                 foundation::kRed, foundation::kWhite, foundation::kBlack, foundation::kWhite, foundation::kGreen,
                 foundation::kDarkGrey, foundation::kGreen})) == 1;
  for (const foundation::Language group : {foundation::Language::Persian, foundation::Language::English}) {
    ok = ok && core.AddFontGroup(4, 5, group) == 1 && core.AddFontGroup(6, 11, group) == 2;
    for (int i = 0; i < 8; ++i) ok = ok && core.AddFontColor(i % 3, i % 2, group) == i;
  }
  return ok;
}
