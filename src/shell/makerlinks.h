#pragma once
// Where the about boxes' links lead: the maker's web site, the library's
// page on it in each interface language and the maker's mail address. The
// site and the address are settings of the build (TAVELON_MAKER_SITE,
// TAVELON_MAKER_MAIL).
#include <string>

#include "foundation/language.h"

namespace shell {

// The maker's home page: the root of the site.
std::string MakerHomePage();
// The library's page in `language`: "/persian/products.htm" and so on.
std::string ProductPage(foundation::Language language);
std::string MakerMail();

}  // namespace shell
