/*
 * Shows one book's paragraphs under local numbers by adding the book's first global paragraph and
 * passing the request to the provider. Each method goes through First, so a negative book number
 * or a null provider yields an empty result.
 */
#include "data/kxbookparag.h"

#include "data/kxtavlinfo.h"

int32_t KxBookParag::First() { return (book_ < 0 || !info_) ? KxTavlInfo::kNotFound : info_->GetBookFirstParag(book_); }

int32_t KxBookParag::GetParagCount() {
  const int32_t first = First();
  if (first == KxTavlInfo::kNotFound) return 0;
  const int32_t end = info_->GetBookParagEnd(book_);
  return end > first ? end - first : 0;
}

std::string_view KxBookParag::GetParagText(int32_t n) {
  const int32_t global = ToGlobalParag(n);
  return global < 0 ? std::string_view() : info_->GetParagText(global);
}

std::optional<foundation::Language> KxBookParag::GetParagLanguage(int32_t) {
  if (First() == KxTavlInfo::kNotFound) return std::nullopt;
  return info_->GetBookLanguage(book_);
}

int32_t KxBookParag::GetParagTextStart(int32_t n) {
  const int32_t global = ToGlobalParag(n);
  return global < 0 ? 0 : info_->GetParagTextStart(global);
}

// With a first paragraph of 500, global 503 is local 3. The range is not checked: a paragraph
// before the book gives a negative number.
int32_t KxBookParag::ToLocalParag(int32_t global) {
  const int32_t first = First();
  return first == KxTavlInfo::kNotFound ? -1 : global - first;
}

int32_t KxBookParag::ToGlobalParag(int32_t local) {
  const int32_t first = First();
  return first == KxTavlInfo::kNotFound ? -1 : first + local;
}
