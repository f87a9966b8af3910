#pragma once
// The headers of the page host's five pages (book view, search, text and
// commentary, dictionary, notes): one table that holds where each header
// lies and what it shows, and that every page's skin draws, so that the
// host's tab strip looks the same whichever page is shown.
#include "skins/skintable.h"

namespace skins {

inline constexpr int kHostPages = 5;

// Pieces "header.<page>" (tab headers; the two at the page's left edge are
// vertical and carry a glyph) and captions "header.<page>.label" (the
// other three).
const Table& PageHeaders();

// Adds the five headers to `sheet` of a page table, the header of
// `current` as that of the page shown; piece and caption names get the
// sheet's name in front.
void DrawPageHeaders(Table& page, int sheet, int current);

}  // namespace skins
