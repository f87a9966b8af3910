// A paragraph source over a sorted list: paragraph n is item n of the list,
// marked-up text included, so that a text view shows a list of lines with
// its carets, selections and format codes. The list is not owned; count and
// texts are read from it at each call, so a new mask or a refill shows at
// the view's next layout.
#pragma once

#include "foundation/kxparagraph.h"

class KxListParag : public KxParagraph {
 public:
  explicit KxListParag(KxSuperList* list) : list_(list) {}
  ~KxListParag() override;

  // The view's owner makes the view read the source again afterwards.
  void SetList(KxSuperList* list) { list_ = list; }

  int32_t GetParagCount() override;
  KxSuperList* GetList() override { return list_; }
  std::string_view GetParagText(int32_t n) override;

 private:
  KxSuperList* list_;
};
