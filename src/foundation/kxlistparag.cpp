/*
 * Answers paragraph requests straight from the attached list, copying nothing and checking the
 * index before asking for text.
 */
#include "foundation/kxlistparag.h"

#include "foundation/kxsuperlist.h"

KxListParag::~KxListParag() = default;

int32_t KxListParag::GetParagCount() { return list_ ? list_->GetCount() : 0; }

std::string_view KxListParag::GetParagText(int32_t n) {
  if (!list_ || n < 0 || n >= list_->GetCount()) return {};
  return list_->GetItemText(n);
}
