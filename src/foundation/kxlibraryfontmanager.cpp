#include "foundation/kxlibraryfontmanager.h"

#include <cstdio>

#include "foundation/kxfontdatafiles.h"
#include "platform/fileops.h"
#include "foundation/kxdatafilename.h"

KxLibraryFontManager::KxLibraryFontManager(std::string_view libraryFolder)
    : KxFontManager(libraryFolder, libraryFolder), library_(libraryFolder) {}

std::string KxLibraryFontManager::DataFileName(int number, const char* kind) {
  if (number < 0) {
    ReportError(std::string("Font Error : No data file for this ") + kind);
    return {};
  }
  std::string path = library_ + "/DATA/" + KxDataFileLeaf(number);
  if (!platform::FileExists(path))
    ReportError(std::string("Font Error : This ") + kind + " not found\nFilename : " + path);
  return path;
}

std::string KxLibraryFontManager::GetEnglishFontFile(int fileIndex) {
  return DataFileName(EnglishFontDataFile(fileIndex), "font file");
}

std::string KxLibraryFontManager::GetFarsiFontFile(int fileIndex) {
  return DataFileName(FarsiFontDataFile(fileIndex, IsComplexScript()), "font file");
}

std::string KxLibraryFontManager::GetErabFile(int index) { return DataFileName(ErabDataFile(index), "erab data file"); }
