#pragma once
// Draws the bitmaps of a skin table: shapes through cairo, captions in the
// program's own fonts through the platform's device context. The same
// table, sheet and language always give the same pixels.
#include <functional>
#include <memory>
#include <string>

#include "foundation/kxfontmanager.h"
#include "platform/bitmap.h"
#include "skins/skintable.h"

namespace skingen {

// The short title of a book as a caption draws it: UTF-8 text and the
// book's language (0 Persian, 1 Arabic).
struct BookTitle {
  std::string utf8;
  int language = 0;
};
using BookTitles = std::function<BookTitle(int book)>;

// One sheet of the table in one language, the size of the table's bitmap.
// Captions of book titles are left out when no titles are given.
std::shared_ptr<platform::Bitmap> PaintSheet(const skins::Table& table, int sheet, int language, KxFontManager& fonts,
                                             const BookTitles& titles = {});

// Checks the table, then writes every sheet in every language into
// `libraryFolder`/DATA as 24-bit BMP files and, when `previewFolder` is
// given, a PNG of each into it. Empty when done, else why not (a refused
// table is named).
std::string GenerateTable(const skins::Table& table, const std::string& libraryFolder, const std::string& previewFolder,
                          KxFontManager& fonts, const BookTitles& titles = {});

// The preview's file name: "<table>[-<sheet>]-<fa|ar|en>.png".
std::string PreviewName(const skins::Table& table, int sheet, int language);

}  // namespace skingen
