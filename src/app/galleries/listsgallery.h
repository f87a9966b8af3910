#pragma once
// The lists gallery: the library's word list in its columns with a current
// row and a marked range, a formatted list (colours, a link, a cut cell,
// placed marks), a book's contents tree with the full-text hint of a
// heading that does not fit, a key pad with a toggle down, and the drop-
// down grid of earlier searches.
#include <memory>

#include "gallery.h"

std::unique_ptr<Gallery> MakeListsGallery();
