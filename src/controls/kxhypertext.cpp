/*
 * Turns the events of a text view into link, release and key events for the windows registered
 * with AddInform. The view listens to itself, so its own notifications return through WindowProc
 * to OnViewEvent, and FollowLink handles a click on a link. Keys take a separate way, through
 * PreTranslateMessage.
 */
#include "controls/kxhypertext.h"

#include "platform/focus.h"
#include "platform/keys.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"
#include "view/viewevent.h"

using namespace platform;

KxHyperText::KxHyperText() { AddListener(this, 0xFFFF); }

KxHyperText::KxHyperText(KxHprTxtParag* source, KxSuperScrollBar* scrollBar)
    : KxView(source, scrollBar, nullptr, 1), topics_(source) {
  AddListener(this, 0xFFFF);
}

KxHyperText::~KxHyperText() = default;

int KxHyperText::AddInform(Window* target, std::uint16_t mask) {
  informs_.AddWindow(target, mask);
  return 1;
}

int KxHyperText::Inform(int event) {
  return informs_.Notify(WM_HYPERTEXT_NOTIFY, event, reinterpret_cast<LPARAM>(this),
                         toolkit::InformList::Select::MaskMatches);
}

// A popup link names its topic in the low 31 bits: all of them are kept,
// so a popup topic above 134217727 is not folded onto a smaller one.
void KxHyperText::FollowLink() {
  const std::int32_t id = GetSenseId();
  // The sign is the popup bit: 0x800003E8 is negative and yields topic 1000. A popup link leaves
  // the source where it is and is only reported; the listener decides what to show.
  if (id < 0) {
    popupTopic_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) & ~kPopupBit);
    Inform(kPopupLink);
    return;
  }
  // For a topic link the source and the view have moved before listeners are told. An unknown
  // topic changes nothing and sends no event.
  if (!topics_ || !topics_->GoToTopic(id, true)) return;
  curTopic_ = id;
  SetSource(topics_, true, true);
  Inform(kTopicLink);
}

void KxHyperText::OnViewEvent(int event) {
  switch (event) {
    case view::kViewLinkEnter:
      Inform(kLinkEnter);
      break;
    case view::kViewLinkLeave:
      Inform(kLinkLeave);
      break;
    case view::kViewLinkUp:
      FollowLink();
      break;
    case view::kViewTextUp:
      Inform(kRelease);
      break;
    default:
      break;
  }
}

LRESULT KxHyperText::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_VIEW_NOTIFY:
      if (GetSource()) OnViewEvent(static_cast<int>(wParam));
      return 1;
    case WM_ITEM_ATTACH: {
      // An item lends its source; a topic source tells the topic shown.
      const LRESULT r = KxView::WindowProc(msg, wParam, lParam);
      // The base class has to attach first, so that GetSource answers with the new source. For a
      // source of another kind this is null, and topic links then do nothing while popup links are
      // still reported.
      topics_ = dynamic_cast<KxHprTxtParag*>(GetSource());
      curTopic_ = topics_ ? topics_->GetCurTopic() : -1;
      popupTopic_ = -1;
      return r;
    }
    case WM_ITEM_DETACH: {
      const LRESULT r = KxView::WindowProc(msg, wParam, lParam);
      // The lent source is forgotten so that a later link click cannot use it.
      topics_ = nullptr;
      return r;
    }
    default:
      return KxView::WindowProc(msg, wParam, lParam);
  }
}

bool KxHyperText::PreTranslateMessage(MSG& msg) {
  const bool handled = KxView::PreTranslateMessage(msg);
  // Windows sends keys pressed with Alt as WM_SYSKEYDOWN, so both messages are let through.
  if (msg.hwnd != this || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)) return handled;
  const int key = static_cast<int>(msg.wParam);
  if (key == VK_RETURN) {
    // Enter is reported like a click beside a link, which is what closes a help popup.
    Inform(kRelease);
    return true;
  }
  if ((GetKeyState(VK_MENU) & 0x8000) == 0) return handled;
  switch (key) {
    case VK_LEFT:
      Inform(kAltLeft);
      return true;
    case VK_RIGHT:
      Inform(kAltRight);
      return true;
    case VK_UP:
      Inform(kAltUp);
      return true;
    case VK_DOWN:
      Inform(kAltDown);
      return true;
    default:
      return handled;
  }
}
