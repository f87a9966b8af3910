// The mark stores' view of the library: counts, titles, section names and
// book languages from the data provider, the interface's number language from
// the shell's services, the display conversion from the converter, and row
// heights from the font manager's table of Persian fonts.
#pragma once

#include "marks/marklibrary.h"

class KxConverter;
class KxFontManager;
class KxTavlInfo;

namespace marks {

class TavlMarkLibrary final : public MarkLibrary {
 public:
  TavlMarkLibrary(KxTavlInfo& info, KxFontManager& fonts, KxConverter& converter);

  // Always the library's 75 books, so that a library that failed to open
  // does not make the stores drop marks of books they cannot name.
  int GetBookCount() const override;
  // 0 for a book outside the library or a library that failed to open.
  int GetSectionCount(int book) const override;
  std::string GetBookTitle(int book, bool full) const override;
  std::string GetSectionName(int book, int section) const override;
  // Persian for a book outside the library or a library that failed to open.
  foundation::Language GetBookLanguage(int book) const override;
  foundation::Language GetNumberLanguage() const override;
  std::string ConvertForDisplay(std::string_view text, int option) const override;
  // 0 for a font number outside the table.
  int GetFontHeight(int font) const override;

 private:
  KxTavlInfo& info_;
  KxFontManager& fonts_;
  KxConverter& converter_;
};

}  // namespace marks
