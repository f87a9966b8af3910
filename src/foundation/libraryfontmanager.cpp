#include "foundation/libraryfontmanager.h"

#include <cstdio>

#include "foundation/fontdatafiles.h"
#include "platform/fileops.h"
#include "foundation/datafilename.h"

namespace foundation {

LibraryFontManager::LibraryFontManager(std::string_view libraryFolder)
    : KxFontManager(libraryFolder, libraryFolder), library_(libraryFolder) {}

std::string LibraryFontManager::DataFileName(int number, const char* kind) {
  if (number < 0) {
    ReportError(std::string("Font Error : No data file for this ") + kind);
    return {};
  }
  std::string path = library_ + "/DATA/" + DataFileLeaf(number);
  if (!platform::FileExists(path))
    ReportError(std::string("Font Error : This ") + kind + " not found\nFilename : " + path);
  return path;
}

std::string LibraryFontManager::GetEnglishFontFile(int fileIndex) {
  return DataFileName(EnglishFontDataFile(fileIndex), "font file");
}

std::string LibraryFontManager::GetFarsiFontFile(int fileIndex) {
  return DataFileName(FarsiFontDataFile(fileIndex, IsComplexScript()), "font file");
}

std::string LibraryFontManager::GetErabFile(int index) { return DataFileName(ErabDataFile(index), "erab data file"); }

}  // namespace foundation
