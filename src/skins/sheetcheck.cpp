/*
 * Gathers the data files named by the program's tables, then probes each file against the largest
 * sheet that needs it. It stops at the first fault and returns it as text.
 */
#include "skins/sheetcheck.h"

#include <algorithm>
#include <map>

#include "foundation/datafilename.h"
#include "foundation/kxbmp.h"
#include "skins/skinregistry.h"

namespace skins {

bool IsProgramScreen(const Table& table) { return !table.name.ends_with("_gallery"); }

std::string CheckProgramSheets(const Skin::DataFileName& dataFileName) {
  struct Need {
    const Table* table = nullptr;  // the first table that uses the file
    int width = 0, height = 0;     // the largest sheet drawn from it
  };
  // By file number, in order, so that the first fault named is always the same.
  std::map<int, Need> files;
  // Collecting before probing means a file shared by several sheets is opened once and held to the
  // greatest width and height among them.
  for (const Table* table : AllTables()) {
    if (!IsProgramScreen(*table)) continue;
    for (int sheet = 0; sheet < static_cast<int>(table->sheets.size()); ++sheet)
      for (int language = 0; language < kLanguages; ++language) {
        const int number = table->sheets[static_cast<std::size_t>(sheet)].dataFile[language];
        Need& need = files[number];
        if (!need.table) need.table = table;
        need.width = std::max(need.width, table->SheetWidth(sheet));
        need.height = std::max(need.height, table->SheetHeight(sheet));
      }
  }
  for (const auto& [number, need] : files) {
    const std::string where = foundation::DataFileLeaf(number) + " of " + need.table->name + ": ";
    // Negative numbers sort first in the map, so an unset file is reported before any bitmap is
    // probed.
    if (number < 0) return where + "no data file";
    const std::string name = dataFileName ? dataFileName(number) : std::string();
    int width = 0, height = 0;
    std::string error;
    // An empty name skips the probe and leaves the error empty, which gives "missing"; so does an
    // empty dataFileName.
    if (name.empty() || !KxBmp::Probe(name, width, height, error)) return where + (error.empty() ? "missing" : error);
    if (width < need.width || height < need.height)
      return where + "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", smaller than " +
             std::to_string(need.width) + " x " + std::to_string(need.height);
  }
  return {};
}

}  // namespace skins
