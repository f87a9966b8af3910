#pragma once
// Where the message box shows its text: a window that lays out one
// marked-up text (format codes allowed) in one font and two colours, right
// to left or, for English, left to right. The text view layer makes it (a
// view over a one-paragraph source) and registers its maker at start-up;
// without a maker nothing can show a message.
#include <functional>
#include <memory>

#include "foundation/kxcolor.h"
#include "platform/window.h"
#include "foundation/language.h"

namespace toolkit {

class TextPane {
 public:
  virtual ~TextPane() = default;
  // Background and text colour; `language` also sets the alignment.
  virtual void SetStyle(int fontNumber, KxColor background, KxColor text, foundation::Language language) = 0;
  virtual void SetText(const char* text) = 0;
  // Makes the pane's window at `rect` of `parent` (anew when it has one);
  // false when it cannot.
  virtual bool Create(const platform::RECT& rect, platform::Window* parent, int id) = 0;
  // The window while it exists.
  virtual platform::Window* GetWindow() = 0;
  // The height the whole text takes in the window's width, once made.
  virtual int TextHeight() = 0;
};

using TextPaneMaker = std::function<std::unique_ptr<TextPane>()>;
void SetTextPaneMaker(TextPaneMaker maker);
// A new pane; null when no layer registered a maker.
std::unique_ptr<TextPane> MakeTextPane();

}  // namespace toolkit
