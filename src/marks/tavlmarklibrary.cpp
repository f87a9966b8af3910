/*
 * Supplies the book data, display conversion and font heights that the mark rows are built from. A
 * caller fetches a title or section name, derives the conversion option from GetBookLanguage, or
 * from GetNumberLanguage for page numbers, and passes text and option to ConvertForDisplay.
 * Section lookups are range-checked here, while titles and languages rely on the caller's check.
 */
#include "marks/tavlmarklibrary.h"

#include <cstring>

#include "foundation/convertercodes.h"
#include "convert/kxconvrt.h"
#include "data/tavlformat.h"
#include "data/kxtavlinfo.h"
#include "data/shellservices.h"
#include "foundation/kxfontmanager.h"

namespace marks {

namespace {

constexpr foundation::Language kPersianFonts = foundation::Language::Persian;

}  // namespace

TavlMarkLibrary::TavlMarkLibrary(KxTavlInfo& info, KxFontManager& fonts, KxConverter& converter)
    : info_(info), fonts_(fonts), converter_(converter) {}

int TavlMarkLibrary::GetBookCount() const { return data::kBookCount; }

int TavlMarkLibrary::GetSectionCount(int book) const {
  if (book < 0 || book >= data::kBookCount) return 0;
  return info_.GetSectionCount(book);
}

// DisplayTitle tests the book with BookInRange before it asks, since the index is passed on as it
// is.
std::string TavlMarkLibrary::GetBookTitle(int book, bool full) const {
  return std::string(info_.GetBookTitle(book, full ? 1 : 0));
}

std::string TavlMarkLibrary::GetSectionName(int book, int section) const {
  // GetSectionCount gives 0 for a bad book, so its sections all fail here before GetSection is
  // reached.
  if (section < 0 || section >= GetSectionCount(book)) return {};
  const char* record = reinterpret_cast<const char*>(info_.GetSection(book, section));
  return std::string(record, ::strnlen(record, data::kSectionNameSize));
}

foundation::Language TavlMarkLibrary::GetBookLanguage(int book) const { return info_.GetBookLanguage(book); }

// The page numbers of the captions take the page word's language: the mark
// lists' page columns read alike.
foundation::Language TavlMarkLibrary::GetNumberLanguage() const { return data::Shell().PageWordLanguage(); }

std::string TavlMarkLibrary::ConvertForDisplay(std::string_view text, int option) const {
  std::string out;
  // A refusal yields an empty string, whatever the converter had put in `out`.
  if (converter_.ConvertString(text, out, foundation::kCodeDisplay, option, 0, 0) == KxConverter::kConvRefused)
    out.clear();
  return out;
}

int TavlMarkLibrary::GetFontHeight(int font) const {
  KxFontRecord record;
  // The font number is checked before the lookup, and the height is read only once the lookup has
  // filled the record.
  return KxFontManager::IsValidFont(font, kPersianFonts) && fonts_.GetFontInfo(font, record, kPersianFonts)
             ? record.height
             : 0;
}

}  // namespace marks
