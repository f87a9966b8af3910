// A list model shown as paragraphs: paragraph n is the text of item n of a
// sorted list (a view item's list form shows a word list this way). The
// list stays its owner's.
#pragma once

#include "foundation/kxparagraph.h"

#include <cstdint>
#include <string_view>

class KxSuperList;

class KxListParag : public KxParagraph {
 public:
  explicit KxListParag(KxSuperList* list = nullptr) : list_(list) {}
  ~KxListParag() override;

  void SetList(KxSuperList* list) { list_ = list; }
  KxSuperList* GetList() override { return list_; }
  // The list's count; 0 without a list.
  int32_t GetParagCount() override;
  // The item's text; empty for n outside the list.
  std::string_view GetParagText(int32_t n) override;

 private:
  KxSuperList* list_;
};
