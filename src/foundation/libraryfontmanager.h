#pragma once
// A font manager whose files are the numbered data files of a library
// folder ("<folder>/DATA/Tvl%05d.cdf"), by the data-file numbers of the font
// files. The application's font set asks its data provider for the same
// numbers; tools and tests that have only a folder use this.
#include <functional>

#include "foundation/kxfontmanager.h"

namespace foundation {

class LibraryFontManager : public KxFontManager {
 public:
  // The full name of numbered data file n.
  using DataFileName = std::function<std::string(int number)>;

  explicit LibraryFontManager(std::string_view libraryFolder);
  // Names the files through `dataFileName` (the data provider's names).
  LibraryFontManager(std::string_view libraryFolder, DataFileName dataFileName);

  std::string GetEnglishFontFile(int fileIndex) override;
  std::string GetFarsiFontFile(int fileIndex) override;
  std::string GetErabFile(int index) override;

 private:
  std::string FileOf(int number, const char* kind);
  DataFileName dataFileName_;
};

}  // namespace foundation
