/*
 * Builds the list of tables by including skintables.inc twice with SKIN_TABLE defined differently,
 * first to declare each table's function, then to collect the addresses of what those functions
 * return.
 */
#include "skins/skinregistry.h"

namespace skins::tables {
#define SKIN_TABLE(name) const Table& name();
#include "skintables.inc"
#undef SKIN_TABLE
}  // namespace skins::tables

namespace skins {

const std::vector<const Table*>& AllTables() {
  static const std::vector<const Table*> all = {
#define SKIN_TABLE(name) &tables::name(),
#include "skintables.inc"
#undef SKIN_TABLE
  };
  return all;
}

const Table* FindTable(std::string_view name) {
  for (const Table* table : AllTables())
    if (table->name == name) return table;
  return nullptr;
}

}  // namespace skins
