/*
 * Builds one print string from an address's two parts, putting a language code before each
 * converted part, so that the second part is read in its own language whatever the first was read
 * in.
 */
#include "shell/markdialogs/printaddress.h"

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "data/tavlformat.h"
#include "foundation/convertercodes.h"
#include "foundation/printmarkup.h"
#include "shell/kxtvllang.h"

namespace markdialogs {

std::string PrintAddress(KxTavlInfo* provider, int book, std::string_view bookPart, std::string_view pagePart,
                         int digits) {
  const foundation::Language interface = KxTvlLang::Program().GetLanguage();
  // The provider is asked only for a book number in range: book -1 takes the interface's language.
  const foundation::Language language =
      provider && book >= 0 && book < data::kBookCount ? provider->GetBookLanguage(book) : interface;
  KxConverter& convert = KxConverter::Program();
  std::string out;
  if (!bookPart.empty())
    out += foundation::PrintLanguageCode(language) + convert.Convert(bookPart, foundation::kCodePrint, digits, 0, 0);
  if (!pagePart.empty())
    out += foundation::PrintLanguageCode(interface) + convert.Convert(pagePart, foundation::kCodePrint, digits, 0, 0);
  return out;
}

}  // namespace markdialogs
