// skingen: draws every skin table of the program, in Persian, Arabic and
// English, into a library folder's DATA as 24-bit BMP files, with a PNG
// preview of each. Run by the build after the fonts and the library (the
// book cells of the domain dialog show the library's short titles):
//   skingen LIBRARY-FOLDER PREVIEW-FOLDER
#include <cstdio>

#include "data/kxtavlinfo.h"
#include "foundation/glyphtext.h"
#include "foundation/libraryfontmanager.h"
#include "skinpainter.h"
#include "skins/skinregistry.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: skingen LIBRARY-FOLDER PREVIEW-FOLDER\n");
    return 2;
  }
  foundation::LibraryFontManager fonts(argv[1]);
  if (!fonts.OpenErabData()) {
    std::fprintf(stderr, "skingen: no fonts in %s/DATA (the font generator runs first)\n", argv[1]);
    return 1;
  }
  KxTavlInfo library(std::string(argv[1]) + "/");
  if (!library.IsUsable()) {
    std::fprintf(stderr, "skingen: the library in %s cannot be read (%s)\n", argv[1], library.LoadError().c_str());
    return 1;
  }
  const skingen::BookTitles titles = [&library](int book) {
    const int language = library.GetBookLanguage(book);
    const std::string stored(library.GetBookTitle(book, 0));
    return skingen::BookTitle{
        glyph::GlyphsToUtf8(stored, language == 1 ? glyph::TextLanguage::Arabic : glyph::TextLanguage::Persian),
        language};
  };
  int failed = 0;
  for (const skins::Table* table : skins::AllTables()) {
    const std::string problem = skingen::GenerateTable(*table, argv[1], argv[2], fonts, titles);
    if (!problem.empty()) {
      std::fprintf(stderr, "skingen: %s\n", problem.c_str());
      ++failed;
    }
  }
  fonts.FreeFonts();
  return failed ? 1 : 0;
}
