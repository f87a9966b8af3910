#pragma once
// The screen fonts and Erab data that the build generated into the sample
// library, opened once for the whole test program.
#include "foundation/libraryfontmanager.h"

namespace ground {

inline foundation::LibraryFontManager& LibraryFonts() {
  static foundation::LibraryFontManager* fonts = [] {
    auto* manager = new foundation::LibraryFontManager(TAVELON_LIBRARY_DIR);
    manager->OpenErabData();
    return manager;
  }();
  return *fonts;
}

}  // namespace ground
