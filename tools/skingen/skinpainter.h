#pragma once
// Draws the bitmaps of a skin table: shapes through cairo, captions in the
// program's own fonts through the platform's device context. The same
// table, sheet and language always give the same pixels.
#include <memory>
#include <string>

#include "foundation/kxfontmanager.h"
#include "platform/bitmap.h"
#include "skins/skintable.h"

namespace skingen {

// One sheet of the table in one language, the size of the table's bitmap.
std::shared_ptr<platform::Bitmap> PaintSheet(const skins::Table& table, int sheet, foundation::Language language,
                                             KxFontManager& fonts);

// Checks the table, then writes every sheet in every language into
// `libraryFolder`/DATA as 24-bit BMP files and, when `previewFolder` is
// given, a PNG of each into it. Empty when done, else why not (a refused
// table is named).
std::string GenerateTable(const skins::Table& table, const std::string& libraryFolder, const std::string& previewFolder,
                          KxFontManager& fonts);

// The preview's file name: "<table>[-<sheet>]-<fa|ar|en>.png".
std::string PreviewName(const skins::Table& table, int sheet, foundation::Language language);

}  // namespace skingen
