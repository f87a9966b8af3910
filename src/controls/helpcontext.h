#pragma once
// The toolkit's context help served by a help window: a tab's help click
// on an item with a negative id opens that topic in the window, any other
// id opens its popup at the mouse cursor. The program installs one over its
// help window during start-up:
//
//   static controls::HelpContext context(helpWindow);
//   toolkit::Services::Get().help = &context;
#include "controls/kxhelp.h"
#include "toolkit/contexthelp.h"

namespace controls {

class HelpContext : public toolkit::ContextHelp {
 public:
  explicit HelpContext(KxHelp& help) : help_(help) {}
  void ShowTopic(int topic) override { help_.ShowTopic(topic); }
  // A popup at a screen point, below a line of the view's usual height.
  void ShowPopup(int id, platform::POINT at) override { help_.ShowPopup(id, at.x, at.y, kLineHeight); }
  bool HasTopic(int topic) const override { return help_.MainSource().HasTopic(topic); }

  static constexpr int kLineHeight = 16;

 private:
  KxHelp& help_;
};

}  // namespace controls
