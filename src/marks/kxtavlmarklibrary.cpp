/*
 * Answers questions about books, text and fonts by forwarding them to a data provider, a converter
 * and a font manager. Section names go through GetSectionCount, whose book check keeps bad indexes
 * from the provider. A refused conversion or a failed font lookup comes back as empty text or 0,
 * not as an error.
 */
#include "marks/kxtavlmarklibrary.h"

#include <cstring>

#include "convert/kxconvrt.h"
#include "data/kxtavlformat.h"
#include "data/kxtavlinfo.h"
#include "foundation/kxfontmanager.h"

namespace {

constexpr int kDisplayCode = 52;
constexpr int kPersianFonts = 0;

}  // namespace

KxTavlMarkLibrary::KxTavlMarkLibrary(KxTavlInfo& info, KxFontManager& fonts, KxConverter& converter)
    : info_(info), fonts_(fonts), converter_(converter) {}

int KxTavlMarkLibrary::GetBookCount() const { return tavl::kBookCount; }

int KxTavlMarkLibrary::GetSectionCount(int book) const {
  if (book < 0 || book >= tavl::kBookCount) return 0;
  return info_.GetSectionCount(book);
}

std::string KxTavlMarkLibrary::GetBookTitle(int book, bool full) const {
  return std::string(info_.GetBookTitle(book, full ? 1 : 0));
}

std::string KxTavlMarkLibrary::GetSectionName(int book, int section) const {
  // A bad book has a count of 0, so this test covers both indexes: book -1, section 0 fails as 0
  // >= 0.
  if (section < 0 || section >= GetSectionCount(book)) return {};
  const char* record = reinterpret_cast<const char*>(info_.GetSection(book, section));
  // The length is bounded because a name that fills its field has no NUL.
  return std::string(record, ::strnlen(record, tavl::kSectionNameSize));
}

std::string KxTavlMarkLibrary::ConvertForDisplay(std::string_view text, int option) const {
  std::string out;
  if (converter_.ConvertString(text, out, kDisplayCode, option, 0, 0) == KxConverter::kConvRefused) out.clear();
  return out;
}

int KxTavlMarkLibrary::GetFontHeight(int font) const {
  KxFontRecord record;
  return KxFontManager::IsValidFont(font, kPersianFonts) && fonts_.GetFontInfo(font, record, kPersianFonts)
             ? record.height
             : 0;
}
