#pragma once
// The popup of a help window: a small caption-less modal dialog that shows
// one popup topic below a point of the help view, sized to its text, with a
// shadow over what lies behind it. The next click outside a link closes it
// (-1); a topic link clicked in it closes it with that topic, which the help
// window then shows; a popup link clicked in it shows that topic in the
// same popup, placed and sized anew.
//
// Size: the text is laid out 300 pixels wide and widened in steps of 50
// until it is more than 1.1 times as wide as high, the laid-out width no
// longer grows (a single line takes its own width), or the popup would come
// within 100 pixels of the screen's width. Place: centred on the point,
// 1.5 lines below it, kept 10 pixels inside the screen.
//
// Shadow: the screen is copied when the popup opens; the popup paints that
// copy behind itself and darkens it with the halftone pattern in a 6-pixel
// strip at its right and bottom, so the strip shows what lies behind the
// popup, half dimmed.
#include <cstdint>
#include <memory>

#include "controls/kxhprtxtparag.h"
#include "controls/kxhypertext.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "toolkit/kxscrollbar.h"

class KxHelp;

class KxHelpPopup : public platform::Dialog {
 public:
  static constexpr int kShadow = 6;
  static constexpr int kViewId = 300;
  static constexpr int kBarId = 50;
  static constexpr int kStartWidth = 300;
  static constexpr int kWidthStep = 50;
  static constexpr int kMaxHeight = 400;
  static constexpr int kScreenMargin = 10;

  // Makes `topic` current in `source` (recording history) at once.
  KxHelpPopup(std::int32_t topic, KxHprTxtParag* source, KxHelp* parent, int x, int y, int lineHeight);
  ~KxHelpPopup() override;

  // Runs the popup modally over the help window: the topic of a link
  // followed in it, or -1.
  int Run();

  // Where a text box of w x h (the view's size) goes for an anchor (x, y)
  // under a line of `lineHeight`, on a screen of `screen`: the popup's
  // rectangle, shadow strips included.
  static platform::RECT Place(int x, int y, int lineHeight, int w, int h, platform::SIZE screen);

  KxHyperText* View() const { return view_.get(); }
  // The text box of the last layout.
  int TextWidth() const { return textWidth_; }
  int TextHeight() const { return textHeight_; }
  // The widths the last layout tried, in order.
  const std::vector<int>& TriedWidths() const { return tried_; }

  bool OnInitDialog() override;
  // Enter and Esc close the popup without a choice.
  void OnOK() override { EndDialog(-1); }
  void OnCancel() override { EndDialog(-1); }
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  void Layout();
  void OnHyperTextEvent(int event);
  void EraseBackground(platform::DC* dc);
  void PaintShadow();

  bool linkFlag_ = false;
  std::unique_ptr<platform::DC> snapshot_;
  KxHprTxtParag* source_;
  std::unique_ptr<KxHyperText> view_;
  std::unique_ptr<KxScrollBar> bar_;
  int x_;
  int y_;
  KxHelp* parent_;
  int lineHeight_;
  platform::SIZE screen_;
  int textWidth_ = 0;
  int textHeight_ = 0;
  std::vector<int> tried_;
};
