#include "toolkit/toolkitservices.h"

#include "foundation/kxfontmanager.h"
#include "foundation/kxsuperlang.h"

namespace toolkit {

Services& Services::Get() {
  static Services services;
  return services;
}

int Services::Language() const {
  const int current = language ? language->GetLanguage() : 0;
  return current >= 0 && current <= 2 ? current : 0;
}

bool Services::LoadFont(int number, int fontLanguage, KxFontRecord& record) const {
  record = KxFontRecord{};
  if (!fonts || number < 0) return false;
  return fonts->GetFont(number, record, foundation::FontLock::No, fontLanguage);
}

}  // namespace toolkit
