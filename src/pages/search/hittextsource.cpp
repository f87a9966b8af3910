/*
 * Presents a hit list as paragraphs: counts, numbers and texts come from the list, the language
 * from the provider by the mapped paragraph number.
 */
#include "pages/search/hittextsource.h"

#include "data/kxtavlinfo.h"
#include "pages/search/kxappsrhparag.h"

namespace pages {

HitTextSource::HitTextSource(KxTavlInfo& provider, KxAppSrhParag& hits, std::function<int()> width)
    : provider_(provider), hits_(hits), width_(std::move(width)) {}

std::int32_t HitTextSource::GetParagCount() { return hits_.GetParagCount(); }

std::int32_t HitTextSource::MapParagNo(std::int32_t n) { return hits_.MapParagNo(n); }

std::optional<foundation::Language> HitTextSource::GetParagLanguage(std::int32_t n) {
  return provider_.GetParagLanguage(hits_.MapParagNo(n));
}

std::string_view HitTextSource::GetParagText(std::int32_t n) {
  // Both settings must precede GetHitText, whose text depends on them; without a width function
  // 100 is used.
  provider_.SetTextWidth(static_cast<std::int16_t>(width_ ? width_() : 100));
  provider_.EnableLinks(0);
  return hits_.GetHitText(n);
}

}  // namespace pages
