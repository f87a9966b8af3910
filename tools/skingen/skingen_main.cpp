// skingen: draws every skin table of the program, in Persian, Arabic and
// English, into a library folder's DATA as 24-bit BMP files, with a PNG
// preview of each. Run by the build after the fonts:
//   skingen LIBRARY-FOLDER PREVIEW-FOLDER [LIBRARY-SOURCES]
// and, for the desktop's menus, the program's icon:
//   skingen --icon SIZE FILE.png
// The library's sources give the texts some screens take from the library
// (the book chooser's titles and names).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "librarycaptions.h"
#include "sourcereader.h"

#include "foundation/libraryfontmanager.h"
#include "programicon.h"
#include "skinpainter.h"
#include "skins/skinregistry.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--icon") == 0) {
    const std::string problem = skingen::WriteProgramIcon(argv[3], std::atoi(argv[2]));
    if (!problem.empty()) std::fprintf(stderr, "skingen: %s\n", problem.c_str());
    return problem.empty() ? 0 : 1;
  }
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: skingen LIBRARY-FOLDER PREVIEW-FOLDER [LIBRARY-SOURCES]\n"
                 "       skingen --icon SIZE FILE.png\n");
    return 2;
  }
  builder::Library library;
  if (argc == 4) {
    builder::SourceReader reader;
    if (!reader.ReadFolder(argv[3], &library)) {
      std::fprintf(stderr, "skingen: %s\n", reader.Error().c_str());
      return 1;
    }
  }
  foundation::LibraryFontManager fonts(argv[1]);
  if (!fonts.OpenErabData()) {
    std::fprintf(stderr, "skingen: no fonts in %s/DATA (the font generator runs first)\n", argv[1]);
    return 1;
  }
  int failed = 0;
  for (const skins::Table* table : skins::AllTables()) {
    const std::string problem =
        skingen::GenerateTable(skingen::WithLibraryCaptions(*table, library), argv[1], argv[2], fonts);
    if (!problem.empty()) {
      std::fprintf(stderr, "skingen: %s\n", problem.c_str());
      ++failed;
    }
  }
  fonts.FreeFonts();
  return failed ? 1 : 0;
}
