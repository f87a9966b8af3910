/*
 * Feeds the annotation list from the store, answering an empty row for a missing store, a bad
 * index or a null row.
 */
#include "shell/markdialogs/kxannotrows.h"

#include "marks/kxannotparag.h"

void KxAnnotRows::Reset(KxAnnotParag* store) {
  store_ = store;
  count_ = store_ && store_->IsLoaded() ? store_->GetCount() : 0;
}

std::string_view KxAnnotRows::GetItemText(int32_t n) {
  const char* row = store_ && n >= 0 && n < count_ ? store_->GetItemText(n) : nullptr;
  return row ? std::string_view(row) : std::string_view();
}
