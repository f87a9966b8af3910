// What the stores ask of the data provider and the conversion core: book and
// section counts for range checks, titles and section names for the list rows
// with the languages they read in, the display conversion (converter code 52)
// and a font height for row sizes.
#pragma once

#include <string>
#include <string_view>

#include "foundation/language.h"

namespace marks {

class MarkLibrary {
 public:
  virtual ~MarkLibrary() = default;
  virtual int GetBookCount() const = 0;
  virtual int GetSectionCount(int book) const = 0;
  // The 20-byte short title when `full` is false.
  virtual std::string GetBookTitle(int book, bool full) const = 0;
  virtual std::string GetSectionName(int book, int section) const = 0;
  // The language a book's title and section names are written in.
  virtual foundation::Language GetBookLanguage(int book) const = 0;
  // The language whose digits the numbers the program writes take (the
  // interface's), whatever the book's.
  virtual foundation::Language GetNumberLanguage() const = 0;
  // Converter code 52 with the first option as given, the others 0.
  virtual std::string ConvertForDisplay(std::string_view text, int option) const = 0;
  // Height in pixels of a font of the Persian table.
  virtual int GetFontHeight(int font) const = 0;
};

inline constexpr int kLibraryBooks = 75;

// The first option of the display conversion for text of `language`: 1 (the
// Arabic digits and letter forms) for Arabic, 0 for the others.
inline int DisplayOption(foundation::Language language) { return language == foundation::Language::Arabic ? 1 : 0; }

inline bool BookInRange(const MarkLibrary* lib, int book) {
  return book >= 0 && book < (lib ? lib->GetBookCount() : kLibraryBooks);
}
inline bool SectionInRange(const MarkLibrary* lib, int book, int section) {
  if (!BookInRange(lib, book) || section < 0) return false;
  return !lib || section < lib->GetSectionCount(book);
}

}  // namespace marks
