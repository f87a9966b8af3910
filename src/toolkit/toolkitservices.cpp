/*
 * Holds the one shared set of service pointers, built on first use, and answers language and font
 * queries through it.
 */
#include "toolkit/toolkitservices.h"

#include "foundation/kxfontmanager.h"
#include "foundation/kxsuperlang.h"

namespace toolkit {

Services& Services::Get() {
  static Services services;
  return services;
}

foundation::Language Services::Language() const {
  return language ? language->GetLanguage() : foundation::Language::Persian;
}

bool Services::LoadFont(int number, foundation::Language fontLanguage, KxFontRecord& record) const {
  record = KxFontRecord{};
  // The record is already reset here, so a false return for a negative number leaves no earlier
  // font in it.
  if (!fonts || number < 0) return false;
  return fonts->GetFont(number, record, foundation::FontLock::No, fontLanguage);
}

}  // namespace toolkit
