#pragma once
// Every skin table of the program. A table is one file in src/skins/tables/
// that defines `const skins::Table& skins::tables::<file name>()`; the
// build lists the files, so adding a screen's table is adding its file.
#include <string_view>
#include <vector>

#include "skins/skintable.h"

namespace skins {

const std::vector<const Table*>& AllTables();
// Null when no table has that name.
const Table* FindTable(std::string_view name);

}  // namespace skins
