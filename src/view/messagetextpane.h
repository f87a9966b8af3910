#pragma once
// The message box's text pane: a text view over a source of one
// paragraph, with a scroll bar that is never seen (the box grows to show
// its whole text) and neither caret nor selection. The view is made anew each time
// the box shows; its style is kept between showings.
#include <memory>
#include <string>

#include "foundation/kxstrparag.h"
#include "toolkit/kxscrollbar.h"
#include "toolkit/textpane.h"
#include "view/kxview.h"
#include "foundation/language.h"

namespace view {

class MessageTextPane : public toolkit::TextPane {
 public:
  static constexpr int kBarId = 101;

  void SetStyle(int fontNumber, KxColor background, KxColor text, foundation::Language language) override;
  void SetText(const char* text) override;
  bool Create(const platform::RECT& rect, platform::Window* parent, int id) override;
  platform::Window* GetWindow() override;
  int TextHeight() override;

  KxView* View() const { return view_.get(); }
  const std::string& Text() const { return text_; }

 private:
  void Configure(KxView& view) const;

  int font_ = 2;
  KxColor background_ = foundation::kWhite;
  KxColor colour_ = foundation::kBlack;
  foundation::Language language_ = foundation::Language::Persian;
  std::string text_;
  KxStrParag source_;
  std::unique_ptr<KxView> view_;
  std::unique_ptr<KxScrollBar> bar_;
};

// Makes the message box's text panes views (toolkit::SetTextPaneMaker).
void RegisterMessageTextPane();

}  // namespace view
