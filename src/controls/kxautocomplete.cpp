/*
 * Runs a popup of candidates and tells its listeners when the current one changes. The constructor
 * only builds the list and bar objects; Setup, called once the popup's window exists, creates
 * their windows, takes the mouse capture and puts the popup in place. WindowProc then passes mouse
 * messages on through Forward or closes the popup through the owner's HidePopup. The list's own
 * notifications come back to WindowProc and go out again by Inform. When the window is destroyed,
 * Record keeps the chosen text for GetChosenText.
 */
#include "controls/kxautocomplete.h"

#include <algorithm>

#include "controls/kxlistbox.h"
#include "controls/popupparts.h"
#include "foundation/kxsupercollect.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "platform/scrollbarctl.h"
#include "platform/sysmetrics.h"
#include "toolkit/kxsuperscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

constexpr int kHelpId = 1025;

}  // namespace

KxAutoComplete::KxAutoComplete(controls::AutoCompleteOwner* owner, const RECT& popup, const RECT& list, const RECT& bar,
                               KxSuperCollect* candidates, int fontNumber, foundation::Language fontLanguage,
                               int frameKind, bool closeOnOutsidePress, KxColor background, KxColor text,
                               KxImage* track, KxImage* thumb, KxImage* backgroundImage, int typingMode)
    : closeOnOutsidePress_(closeOnOutsidePress),
      frameKind_(frameKind),
      typingMode_(typingMode),
      backgroundImage_(backgroundImage),
      bar_(controls::MakePopupScrollBar(track, thumb)),
      popupRect_(popup),
      listRect_(list),
      barRect_(bar),
      candidates_(candidates),
      owner_(owner) {
  list_ = std::make_unique<KxListBox>(candidates_, fontNumber, bar_.get(), false, fontLanguage, kHelpId, 0);
  list_->SetHoverSelect(true);
  list_->SetColors(background, text);
  list_->AddInform(this, 0xFFFF & ~kItemListener);
  if (typingMode_ == 3) controls::AddPopupNumberColumn(*list_, fontNumber, fontLanguage, background, text);
}

KxAutoComplete::~KxAutoComplete() {
  // The window goes while the list object still exists, because WM_DESTROY ends in Record, which
  // asks the list for its row. The list then goes before the bar whose pointer it holds.
  if (GetCapture() == this) ReleaseCapture();
  if (IsAlive()) DestroyWindow();
  list_.reset();
}

void KxAutoComplete::RegisterClass() {
  platform::RegisterClass({kClassName, CS_SAVEBITS, Brush::Solid(GetSysColor(COLOR_WINDOW)), IDC_ARROW});
}

int KxAutoComplete::Setup(KxListBox** list) {
  bar_->Create(WS_CHILD | SBS_VERT, barRect_, this, kBarId);
  list_->Create(WS_CHILD | WS_CLIPSIBLINGS, listRect_, this, kListId);
  // The high bit of the key state means the button is down: during such a press the capture stays
  // where it is.
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) SetCapture();
  if (list) *list = list_.get();
  MoveWindow(popupRect_.left, popupRect_.top, popupRect_.Width(), popupRect_.Height(), true);
  return 0;
}

int KxAutoComplete::AddInform(Window* window, std::uint16_t mask) {
  listeners_.AddWindow(window, mask);
  return 1;
}

void KxAutoComplete::Inform(int event) {
  listeners_.Notify(WM_AUTOCOMPLETE_NOTIFY, event, reinterpret_cast<LPARAM>(this),
                    toolkit::InformList::Select::MaskMatches);
}

int KxAutoComplete::GetCurRow() {
  // Once the list's window is gone, the row read by the last call before that remains the answer;
  // it is -1 if there was none.
  currentRow_ = list_ && list_->IsAlive() ? list_->GetCurRow() : currentRow_;
  return currentRow_;
}

void KxAutoComplete::Hide() {
  if (owner_) owner_->HidePopup();
}

bool KxAutoComplete::Forward(UINT msg, WPARAM wParam, POINT p) {
  return controls::ForwardPopupMouse(msg, wParam, p, listRect_, list_.get(), barRect_, bar_->GetWnd());
}

void KxAutoComplete::Record() {
  GetCurRow();
  chosen_.clear();
  // The text was cleared first, so an empty collection or a row outside 0 to count - 1 leaves no
  // older choice behind.
  if (!candidates_ || candidates_->GetCount() == 0 || currentRow_ < 0 || currentRow_ >= candidates_->GetCount()) return;
  chosen_ = std::string(candidates_->GetKey(currentRow_, 1000));
  std::reverse(chosen_.begin(), chosen_.end());
}

bool KxAutoComplete::PreTranslateMessage(MSG& msg) {
  // WM_SETCURSOR is answered without setting a shape, so the pointer is set here on each move. The
  // result false lets the move go on to its window.
  if (msg.message == WM_MOUSEMOVE) {
    Window* box = owner_ ? owner_->OwnerWindow() : nullptr;
    POINT at{};
    GetCursorPos(&at);
    SetCursor(LoadCursor(box && box->IsAlive() && box->GetWindowRect().Contains(at) ? IDC_IBEAM : IDC_ARROW));
    return false;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
    Hide();
    return true;
  }
  return Window::PreTranslateMessage(msg);
}

LRESULT KxAutoComplete::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // With the capture held the point can lie left of or above the popup, so the coordinates are
  // read as signed: 0xFFFF is -1.
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_LIST_NOTIFY:
      if (wParam == KxListBox::kMoved) Inform(kCandidate);
      if (wParam == KxListBox::kReleased) {
        // The listeners hear of the choice before Hide, while they can still ask the popup for its
        // row.
        Inform(kCandidate);
        Hide();
      }
      return 0;
    case kIsPopup:
      return 1;
    case WM_ACTIVATEAPP:
      Window::WindowProc(msg, wParam, lParam);
      Hide();
      return 0;
    case WM_LBUTTONDOWN:
      if (!Forward(msg, wParam, p) && closeOnOutsidePress_) Hide();
      return 0;
    // A release over the list closes the popup whatever Forward returns. Elsewhere it stays open
    // only if Forward returns true, and closeOnOutsidePress_ plays no part, unlike for the press.
    case WM_LBUTTONUP:
      if (listRect_.Contains(p)) {
        Forward(msg, wParam, p);
        Hide();
      } else if (!Forward(msg, wParam, p)) {
        Hide();
      }
      return 0;
    case WM_MOUSEMOVE:
      Forward(msg, wParam, p);
      return 0;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { controls::DrawPopupFrame(dc, GetClientRect(), frameKind_, backgroundImage_); });
      return 0;
    case WM_SETFOCUS:
      Window::WindowProc(msg, wParam, lParam);
      Invalidate(true);
      return 0;
    case WM_KILLFOCUS:
      Window::WindowProc(msg, wParam, lParam);
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      return 0;
    case WM_SETCURSOR:
      return 1;
    case WM_DESTROY:
      Window::WindowProc(msg, wParam, lParam);
      Record();
      return 0;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}
