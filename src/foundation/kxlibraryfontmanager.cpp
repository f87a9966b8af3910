/*
 * Finds the font and erab files of a library by turning an index into a data file number and that
 * number into a path. The three getters share FileOf, which reports problems through ReportError.
 */
#include "foundation/kxlibraryfontmanager.h"

#include <cstdio>

#include "foundation/kxfontdatafiles.h"
#include "platform/fileops.h"
#include "foundation/kxdatafilename.h"

// The naming function holds its own copy of the folder, because it is called long after the view
// passed in may have ended.
KxLibraryFontManager::KxLibraryFontManager(std::string_view libraryFolder)
    : KxLibraryFontManager(libraryFolder, [folder = std::string(libraryFolder)](int number) {
        return folder + "/DATA/" + KxDataFileLeaf(number);
      }) {}

KxLibraryFontManager::KxLibraryFontManager(std::string_view libraryFolder, DataFileName dataFileName)
    : KxFontManager(libraryFolder, libraryFolder), dataFileName_(std::move(dataFileName)) {}

std::string KxLibraryFontManager::FileOf(int number, const char* kind) {
  if (number < 0) {
    ReportError(std::string("Font Error : No data file for this ") + kind);
    return {};
  }
  std::string path = dataFileName_(number);
  if (!platform::FileExists(path))
    ReportError(std::string("Font Error : This ") + kind + " not found\nFilename : " + path);
  // A path that was reported as not found is still returned; only a negative number gives an empty
  // one.
  return path;
}

std::string KxLibraryFontManager::GetEnglishFontFile(int fileIndex) {
  return FileOf(EnglishFontDataFile(fileIndex), "font file");
}

std::string KxLibraryFontManager::GetFarsiFontFile(int fileIndex) {
  return FileOf(FarsiFontDataFile(fileIndex, IsComplexScript()), "font file");
}

std::string KxLibraryFontManager::GetErabFile(int index) { return FileOf(ErabDataFile(index), "erab data file"); }
