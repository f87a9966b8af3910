/*
 * Maps the paragraphs of one book to search hits, so that GetParagText can choose between marked
 * and plain text. Show must run again when the search has found more, since the map is filled only
 * there.
 */
#include "pages/search/foundwordssource.h"

#include "data/kxsrhparag.h"
#include "data/kxtavlinfo.h"

namespace pages {

FoundWordsSource::FoundWordsSource(KxTavlInfo& provider) : KxBookParag(&provider), provider_(provider) {}

void FoundWordsSource::Show(int book, KxSrhParag* search) {
  SetBook(static_cast<std::int16_t>(book));
  search_ = search;
  hitOf_.clear();
  if (!search) return;
  const std::int32_t count = GetParagCount();
  for (std::int32_t i = 0; i < search->GetHitCount(); ++i) {
    const std::int32_t local = ToLocalParag(search->GetHitUnit(i));
    // Hits of other books fall outside the range; emplace keeps the first hit of a paragraph.
    if (local >= 0 && local < count) hitOf_.emplace(local, i);
  }
}

std::int32_t FoundWordsSource::HitAt(std::int32_t n) const {
  const auto it = hitOf_.find(n);
  return it == hitOf_.end() ? -1 : it->second;
}

std::string_view FoundWordsSource::GetParagText(std::int32_t n) {
  const std::int32_t hit = search_ ? HitAt(n) : -1;
  if (hit < 0) return KxBookParag::GetParagText(n);
  return provider_.GetMarkedParagText(ToGlobalParag(n), search_->MarkHit(hit));
}

}  // namespace pages
