#include "pages/search/kxappsrhparag.h"

#include "data/kxtavlinfo.h"

KxAppSrhParag::KxAppSrhParag(KxTavlInfo& provider, KxWordsList* words, std::int32_t firstParag, std::int32_t lastParag)
    : KxSrhParag(&provider, words, firstParag, lastParag, 0), provider_(provider) {}

std::string_view KxAppSrhParag::GetHitText(std::int32_t i) {
  const std::int32_t unit = GetHitUnit(i);
  if (unit < 0) return {};
  const KxBitSet& marks = MarkHit(i);
  if (i == curHit_) {
    std::int32_t first = 0;
    const std::int32_t size = provider_.GetMarkSetSize();
    for (std::int32_t j = 0; j < size; ++j)
      if (marks.IsSet(static_cast<std::uint32_t>(j))) {
        first = j;
        break;
      }
    provider_.SetHitWordPos(first);
  }
  return provider_.GetParagHitText(unit, marks);
}
