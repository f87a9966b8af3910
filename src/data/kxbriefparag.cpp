/*
 * Passes each request to the search with the paragraph number as the hit number, and acts as an
 * empty list when there is no search.
 */
#include "data/kxbriefparag.h"

#include "data/kxsrhparag.h"

int32_t KxBriefParag::GetParagCount() { return search_ ? search_->GetHitCount() : 0; }

std::string_view KxBriefParag::GetParagText(int32_t n) {
  return search_ ? search_->GetHitCaption(n) : std::string_view();
}

int32_t KxBriefParag::MapParagNo(int32_t n) { return search_ ? search_->GetHitUnit(n) : -1; }

std::optional<foundation::Language> KxBriefParag::GetParagLanguage(int32_t n) {
  return search_ ? search_->GetParagLanguage(n) : std::nullopt;
}
