#pragma once
// The text window: a book around a search hit, in a modal window of its
// own. It opens at the hit's paragraph, lets the reader scroll, mark,
// annotate, highlight, bookmark, open footnotes, print and copy to the
// notes, and closes either back to its caller or with "Go to 'View'"
// (result 5), handing back the caret's global paragraph so that the
// reading goes on in the book view there.
//
// It keeps no reading place of its own: it takes the book view's marks of
// the book when it opens and gives its marks back when it closes or
// switches books, so marks made here show in the book view and back.
#include <cstdint>
#include <string>

#include "pages/reading/readingdialog.h"

class KxTextDlg : public pages::ReadingDialog {
 public:
  static constexpr int kGoToView = 5;
  static constexpr int kWidth = 618, kHeight = 519;

  // `start` is a paragraph of `book` (from 0); `bookViews` the book view's
  // 75 per-book items; `caption` the line shown over the text (the query).
  KxTextDlg(KxItemBank* bank, platform::Window* parent, KxBookParag* source, std::int32_t start, int book,
            KxTabView** bookViews, KxPavParag* footnotes, const char* caption);
  ~KxTextDlg() override;

  // Runs the window: kGoToView when the reader chose "Go to 'View'", any
  // other value when the window was simply closed.
  int DoModal();
  // The global paragraph of the caret when "Go to 'View'" was chosen.
  std::int32_t GetResult() const { return result_; }

 protected:
  void TakeState(KxTabView& view, KxTabView& from) override;
  int ReturnResult() const override { return 0; }
  bool GoToView() override;
  int OnCreate() override;

 private:
  platform::Window* parent_;
  std::int32_t start_;
  std::int32_t result_ = 0;
  std::string caption_;
};
