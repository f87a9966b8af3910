// What the stores ask of the data provider and the conversion core: book and
// section counts for range checks, titles and section names for the list rows,
// the display conversion (converter code 52) and a font height for row sizes.
#pragma once

#include <string>
#include <string_view>

namespace marks {

class MarkLibrary {
 public:
  virtual ~MarkLibrary() = default;
  virtual int GetBookCount() const = 0;
  virtual int GetSectionCount(int book) const = 0;
  // The 20-byte short title when `full` is false.
  virtual std::string GetBookTitle(int book, bool full) const = 0;
  virtual std::string GetSectionName(int book, int section) const = 0;
  // Converter code 52 with the first option as given, the others 0.
  virtual std::string ConvertForDisplay(std::string_view text, int option) const = 0;
  // Height in pixels of a font of the Persian table.
  virtual int GetFontHeight(int font) const = 0;
};

inline constexpr int kLibraryBooks = 75;

inline bool BookInRange(const MarkLibrary* lib, int book) {
  return book >= 0 && book < (lib ? lib->GetBookCount() : kLibraryBooks);
}
inline bool SectionInRange(const MarkLibrary* lib, int book, int section) {
  if (!BookInRange(lib, book) || section < 0) return false;
  return !lib || section < lib->GetSectionCount(book);
}

}  // namespace marks
