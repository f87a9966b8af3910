/*
 * Answers questions about hit i by turning it into its paragraph unit and asking the provider;
 * MarkHit supplies the set of matched words.
 */
#include "pages/search/kxappsrhparag.h"

#include "data/kxtavlinfo.h"

KxAppSrhParag::KxAppSrhParag(KxTavlInfo& provider, KxWordsList* words, std::int32_t firstParag, std::int32_t lastParag)
    : KxSrhParag(&provider, words, firstParag, lastParag, 0), provider_(provider) {}

std::string_view KxAppSrhParag::GetHitText(std::int32_t i) {
  const std::int32_t unit = GetHitUnit(i);
  // A negative unit is taken as no such hit.
  if (unit < 0) return {};
  return provider_.GetParagHitText(unit, MarkHit(i));
}

std::optional<foundation::Language> KxAppSrhParag::GetParagLanguage(std::int32_t n) {
  const std::int32_t unit = GetHitUnit(n);
  if (unit < 0) return std::nullopt;
  return provider_.GetParagLanguage(unit);
}

std::int32_t KxAppSrhParag::FirstMarkedWord(std::int32_t i) {
  if (GetHitUnit(i) < 0) return 0;
  const KxBitSet& marks = MarkHit(i);
  const std::int32_t size = provider_.GetMarkSetSize();
  for (std::int32_t j = 0; j < size; ++j)
    if (marks.IsSet(static_cast<std::uint32_t>(j))) return j;
  // Also the answer for a bad hit, so 0 alone does not prove that word 0 is marked.
  return 0;
}
