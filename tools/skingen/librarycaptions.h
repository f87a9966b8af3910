#pragma once
// Texts that come from the library rather than from a table: the book
// chooser's keys carry the books' short titles and the writers' names,
// each in its own script in every interface language.
#include "librarymodel.h"
#include "skins/skintable.h"

namespace skingen {

// The table with the library's captions added (the table as it is when it
// takes none).
skins::Table WithLibraryCaptions(const skins::Table& table, const builder::Library& library);

}  // namespace skingen
