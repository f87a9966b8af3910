#include "marks/markrow.h"

#include <algorithm>
#include <cstdio>

namespace marks {

std::string ByteEscape(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\%03d", std::clamp(value, 0, 255));
  return buf;
}

std::string DisplayTitle(const MarkLibrary* lib, int book) {
  if (!lib || !BookInRange(lib, book)) return {};
  return lib->ConvertForDisplay(lib->GetBookTitle(book, false), DisplayOption(lib->GetBookLanguage(book)));
}

std::string FormatAddressRow(const MarkLibrary* lib, const std::string& firstColumn, RowPlace place, int ruleHeight) {
  const std::string esc = ByteEscape(ruleHeight);
  // The section's name is the book's text, read in its letters; the page
  // number is one the program writes, in the digits of its other numbers.
  std::string section;
  if (lib && SectionInRange(lib, place.book, place.section))
    section = lib->ConvertForDisplay(lib->GetSectionName(place.book, place.section),
                                     DisplayOption(lib->GetBookLanguage(place.book)));
  std::string page = std::to_string(place.page + 1);
  if (lib) page = lib->ConvertForDisplay(page, DisplayOption(lib->GetNumberLanguage()));
  std::reverse(page.begin(), page.end());

  std::string row = firstColumn;
  row += "\\j\\110\\000\\l\\110\\000\\000\\000\\110\\000";
  row += esc;
  row += "\\000\\j\\115\\000";
  row += section;
  row += "\\j\\155\\000\\l\\155\\000\\000\\000\\155\\000";
  row += esc;
  row += "\\000\\j\\160\\000 ";
  row += page;
  return row;
}

}  // namespace marks
