/*
 * Builds the maker's web and mail addresses from two build settings, each with a default for a
 * build that sets none.
 */
#include "shell/makerlinks.h"

#ifndef TAVELON_MAKER_SITE
#define TAVELON_MAKER_SITE "https://www.example.org"
#endif
#ifndef TAVELON_MAKER_MAIL
#define TAVELON_MAKER_MAIL "info@example.org"
#endif

namespace shell {

std::string MakerHomePage() {
  std::string site = TAVELON_MAKER_SITE;
  while (!site.empty() && site.back() == '/') site.pop_back();
  // Trailing slashes are stripped before one is added, so the setting may end in none or several
  // and ProductPage can append a relative path.
  return site + "/";
}

std::string ProductPage(foundation::Language language) {
  // The order has to match the numbers LanguageIndex gives.
  const char* paths[] = {"persian/products.htm", "arabic/products.htm", "english/products.htm"};
  return MakerHomePage() + paths[foundation::LanguageIndex(language)];
}

std::string MakerMail() { return TAVELON_MAKER_MAIL; }

}  // namespace shell
