#pragma once
// The full-screen reader: the book view's current book in an 800 x 600
// window with the program's largest text area. It takes the book view's
// whole reading state of the book (place, caret, selection, formatting,
// marks) and gives it back when it closes, with the book it ended on and
// whether its footnote pane was open, so the book view goes on where the
// reader stopped.
#include <memory>

#include "pages/reading/readingdialog.h"

class KxFullDialog : public pages::ReadingDialog {
 public:
  static constexpr int kWidth = 800, kHeight = 600;

  KxFullDialog(KxItemBank* bank, platform::Window* parent, KxTabView** bookViews, KxPavParag* footnotes,
               int footnotesOpen);
  ~KxFullDialog() override;

  // Runs the reader over `book`: the footnote pane's state when it closed
  // (0 closed, 1 open), by its button or by Esc alike.
  int ShowBook(int book);
  int GetBook() const { return Book(); }

 protected:
  void TakeState(KxTabView& view, KxTabView& from) override;
  int ReturnResult() const override { return Layout(); }

 private:
  platform::Window* parent_;
  std::unique_ptr<KxBookParag> source_;
};
