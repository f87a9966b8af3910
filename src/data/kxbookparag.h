#pragma once
// One book of the library as paragraphs numbered from 0, over the provider's
// global paragraphs: the source of the book view's text.

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/kxparagraph.h"

class KxTavlInfo;

class KxBookParag : public KxParagraph {
 public:
  explicit KxBookParag(KxTavlInfo* info) : info_(info) {}

  void SetBook(int16_t book) { book_ = book; }
  int16_t GetBook() const { return book_; }
  // The book's paragraph end minus its first paragraph; 0 without a book.
  int32_t GetParagCount() override;
  std::string_view GetParagText(int32_t n) override;
  // The book's language; none without a book.
  std::optional<foundation::Language> GetParagLanguage(int32_t n) override;
  // After the page caption a page's first paragraph starts with.
  int32_t GetParagTextStart(int32_t n) override;
  int32_t MapParagNo(int32_t n) override { return ToGlobalParag(n); }
  // Global to local and back; -1 without a book.
  int32_t ToLocalParag(int32_t global);
  int32_t ToGlobalParag(int32_t local);

 private:
  int32_t First();

  KxTavlInfo* info_;
  int16_t book_ = 1;  // negative: no book
};
