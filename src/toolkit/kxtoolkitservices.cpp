/*
 * Gives access to the one shared set of toolkit services and lets lookups fall back to a default
 * when a service is absent.
 */
#include "toolkit/kxtoolkitservices.h"

#include "foundation/kxfontmanager.h"
#include "foundation/kxsuperlang.h"

KxToolkitServices& KxToolkitServices::Get() {
  static KxToolkitServices services;
  return services;
}

int KxToolkitServices::Language() const {
  const int current = language ? language->GetLanguage() : 0;
  // A code outside 0 to 2, such as 3, counts as 0.
  return current >= 0 && current <= 2 ? current : 0;
}

bool KxToolkitServices::LoadFont(int number, int fontLanguage, KxFontRecord& record) const {
  // Cleared first, so that an early return leaves an empty record and not the caller's old font.
  record = KxFontRecord{};
  if (!fonts || number < 0) return false;
  return fonts->GetFont(number, record, KxFontLock::No, fontLanguage);
}
