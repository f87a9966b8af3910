/*
 * Turns the font numbers a font manager asks for into paths of numbered data files. Each getter
 * maps its index to a data-file number, and FileOf passes that number to the stored naming
 * function. Problems go to ReportError, and the caller still gets a string back.
 */
#include "foundation/libraryfontmanager.h"

#include <cstdio>

#include "foundation/fontdatafiles.h"
#include "platform/filename.h"
#include "platform/fileops.h"
#include "foundation/datafilename.h"

namespace foundation {

LibraryFontManager::LibraryFontManager(std::string_view libraryFolder)
    : LibraryFontManager(libraryFolder, [folder = std::string(libraryFolder)](int number) {
        // The lambda owns a copy of the folder because it is kept in the object, while the view
        // may end with the constructor call.
        return folder + "/DATA/" + DataFileLeaf(number);
      }) {}

LibraryFontManager::LibraryFontManager(std::string_view libraryFolder, DataFileName dataFileName)
    : KxFontManager(libraryFolder, libraryFolder), dataFileName_(std::move(dataFileName)) {}

std::string LibraryFontManager::FileOf(int number, const char* kind) {
  if (number < 0) {
    ReportError(std::string("Font Error : No data file for this ") + kind);
    return {};
  }
  std::string path = dataFileName_(number);
  // A missing file is reported, yet its path is still returned; only a negative number gives an
  // empty string.
  if (!platform::FileExists(path))
    ReportError(std::string("Font Error : This ") + kind + " not found\nFilename : " + platform::ShownPath(path));
  return path;
}

std::string LibraryFontManager::GetEnglishFontFile(int fileIndex) {
  return FileOf(EnglishFontDataFile(fileIndex), "font file");
}

std::string LibraryFontManager::GetFarsiFontFile(int fileIndex) {
  return FileOf(FarsiFontDataFile(fileIndex, IsComplexScript()), "font file");
}

std::string LibraryFontManager::GetErabFile(int index) { return FileOf(ErabDataFile(index), "erab data file"); }

}  // namespace foundation
