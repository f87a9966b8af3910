#pragma once
// A font manager whose files are the numbered data files of a library
// folder ("<folder>/DATA/Tvl%05d.cdf"), by the data-file numbers of the font
// files. The application's font set asks its data provider for the same
// numbers; tools and tests that have only a folder use this.
#include "foundation/kxfontmanager.h"

namespace foundation {

class LibraryFontManager : public KxFontManager {
 public:
  explicit LibraryFontManager(std::string_view libraryFolder);

  std::string GetEnglishFontFile(int fileIndex) override;
  std::string GetFarsiFontFile(int fileIndex) override;
  std::string GetErabFile(int index) override;

 private:
  std::string DataFileName(int number, const char* kind);
  std::string library_;
};

}  // namespace foundation
