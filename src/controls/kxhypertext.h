#pragma once
// The text view of the help viewer: a text view over a help topic source
// that turns the view's mouse and key events into help events. A click on
// a topic link goes to that topic by itself; a click on a popup link (an id
// with bit 31 set) asks its listeners for a popup; Alt+arrows ask for the
// history and topic moves; Enter and a button release anywhere are told as
// well. Listeners get WM_HYPERTEXT_NOTIFY (wParam the event, lParam the
// view) when their mask shares a bit with the event.
#include <cstdint>

#include "controls/kxhprtxtparag.h"
#include "toolkit/informlist.h"
#include "view/kxview.h"

class KxHyperText : public KxView {
 public:
  // The events of WM_HYPERTEXT_NOTIFY.
  enum Event : int {
    kTopicLink = 1,   // a topic link was followed; the view shows that topic
    kPopupLink = 2,   // a popup link was chosen; see GetPopupTopic
    kRelease = 4,     // the left button went up in the view, or Enter
    kLinkEnter = 8,   // the mouse entered a link
    kLinkLeave = 16,  // the mouse left a link
    kAltLeft = 32,
    kAltRight = 64,
    kAltUp = 128,
    kAltDown = 256,
  };
  // The bit that marks a popup link's id; the topic is the other 31 bits.
  static constexpr std::uint32_t kPopupBit = 0x80000000u;

  // The pool's view (control type 5): no source until an item lends one.
  KxHyperText();
  // A view with a one-pixel frame over `source`; a null bar: the view makes
  // its own.
  KxHyperText(KxHprTxtParag* source, KxSuperScrollBar* scrollBar);
  ~KxHyperText() override;

  int AddInform(platform::Window* target, std::uint16_t mask);
  // Sends the event to the listeners it concerns; how many got it.
  int Inform(int event);

  // The topic the view went to by its last link (or took from its item),
  // -1 before; the topic of the popup link chosen last, -1 before.
  std::int32_t GetCurTopic() const { return curTopic_; }
  std::int32_t GetPopupTopic() const { return popupTopic_; }
  KxHprTxtParag* TopicSource() const { return topics_; }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void OnViewEvent(int event);
  void FollowLink();

  toolkit::InformList informs_;
  KxHprTxtParag* topics_ = nullptr;
  std::int32_t curTopic_ = -1;
  std::int32_t popupTopic_ = -1;
};
