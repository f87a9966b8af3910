/*
 * Runs a modal drop-down over an edit and hands back the picked entry of a collection as text. The
 * constructor builds the scroll bar and either a list box or a grid, WM_CREATE gives them their
 * windows, and their notifications end the dialog. Mouse messages that reach the popup are offered
 * to those children first, and what they leave over can close it. The entry is recorded while the
 * window is being destroyed, so the text is ready only after Run returns.
 */
#include "controls/kxhistdlg.h"

#include <algorithm>

#include "controls/kxcontrolmessages.h"
#include "controls/kxflatbox.h"
#include "controls/kxlistbox.h"
#include "controls/popupparts.h"
#include "foundation/kxsupercollect.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "toolkit/kxsuperscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

// Ends the capture a child took for a press, so that the popup holds the
// mouse again (a message to itself).
constexpr UINT kTakeMouseBack = WM_USER + 25;

}  // namespace

KxHistDlg::KxHistDlg(Window* edit, const RECT& dropDown, const RECT& list, const RECT& bar, KxSuperCollect* source,
                     int fontNumber, foundation::Language fontLanguage, int cellsPerColumn, int columns, int frameStyle,
                     bool closeOnOutsidePress, KxColor background, KxColor text, KxColor highlight, KxColor frameFirst,
                     KxColor frameSecond, KxImage* track, KxImage* thumb, KxImage* frame, KxImage* spare, int inputMode)
    : edit_(edit),
      closeOnOutsidePress_(closeOnOutsidePress),
      frameStyle_(frameStyle),
      inputMode_(inputMode),
      frame_(frame),
      spare_(spare),
      dropDown_(dropDown),
      listRect_(list),
      barRect_(bar),
      source_(source) {
  // The list or grid takes this pointer, so the bar is built first. It is also declared before
  // them in the class and is therefore destroyed after them.
  bar_ = controls::MakePopupScrollBar(track, thumb);
  if (columns == -1 || cellsPerColumn == -1) {
    list_ = std::make_unique<KxListBox>(source_, fontNumber, bar_.get(), false, fontLanguage, 1025, 0);
    list_->SetHoverSelect(true);
    list_->SetColors(background, text);
    list_->AddInform(this, 0xFFFF & ~kItemListener);
    // Mode 3 adds its number column to the list form only; the grid form ignores it.
    if (inputMode_ == 3) controls::AddPopupNumberColumn(*list_, fontNumber, fontLanguage, background, text);
  } else {
    grid_ = std::make_unique<KxFlatBox>(source_, fontNumber, cellsPerColumn, columns, true, bar_.get(), nullptr,
                                        fontLanguage);
    grid_->SetColors(background, text, highlight, frameFirst, frameSecond);
    grid_->AddInform(this, 0xFFFF & ~kItemListener);
  }
}

KxHistDlg::~KxHistDlg() {
  // The window has to go while this class is still whole: its WM_DESTROY branch runs Record, which
  // uses the list or grid and the source. The source must therefore still exist here if the window
  // does.
  if (IsAlive()) DestroyWindow();
  if (GetCapture() == this) ReleaseCapture();
}

int KxHistDlg::AddInform(Window* window, std::uint16_t mask) {
  listeners_.AddWindow(window, mask);
  return 1;
}

void KxHistDlg::Inform(int event) {
  listeners_.Notify(WM_HISTORY_NOTIFY, event, reinterpret_cast<LPARAM>(this), toolkit::InformList::Select::MaskMatches);
}

int KxHistDlg::Run() { return DoModal(edit_, dropDown_, WS_POPUP); }

// A grid is asked each time, a list only while its window is alive. After that the last index read
// is returned, or -1 if none was.
int KxHistDlg::GetSelIndex() {
  if (grid_)
    chosenIndex_ = grid_->GetCurSel();
  else if (list_ && list_->IsAlive())
    chosenIndex_ = list_->GetCurRow();
  return chosenIndex_;
}

void KxHistDlg::OnCreate() {
  // The cast reaches the window behind the scroll bar's interface; a bar that already has its
  // window is not created again.
  if (auto* bar = dynamic_cast<Window*>(bar_.get()); bar && !bar->IsAlive()) bar_->Create(0, barRect_, this, kBarId);
  if (list_)
    list_->Create(0, listRect_, this, kListId);
  else if (grid_)
    grid_->Create(0, listRect_, this, kListId);
  // Opened from the keyboard (or with the button already up) the popup
  // holds the mouse at once; otherwise the edit hands it over later.
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) SetCapture();
}

bool KxHistDlg::OnInitDialog() {
  MoveWindow(dropDown_.left, dropDown_.top, dropDown_.Width(), dropDown_.Height(), true);
  // The region is a borrowed pointer read only at this point, so it must be set before Run and
  // live until then.
  if (region_) SetWindowRgn(*region_, true);
  return true;
}

// Runs however the popup closes, Escape included, so a filled text does not prove a choice: the
// caller has to look at the result of Run. The text is cleared first and stays empty for an empty
// source or an index out of range. The key is reversed byte by byte, so "cba" becomes "abc".
void KxHistDlg::Record() {
  GetSelIndex();
  chosen_.clear();
  if (!source_ || source_->GetCount() == 0 || chosenIndex_ < 0 || chosenIndex_ >= source_->GetCount()) return;
  chosen_ = std::string(source_->GetKey(chosenIndex_, 1000));
  std::reverse(chosen_.begin(), chosen_.end());
}

void KxHistDlg::ForwardMouse(UINT msg, WPARAM wParam, POINT p) {
  Window* list = list_ ? static_cast<Window*>(list_.get()) : grid_.get();
  // A true answer means the message is dealt with. For the rest, a release closes the popup
  // regardless of the flag, a press only with closeOnOutsidePress_, and a move does nothing.
  if (controls::ForwardPopupMouse(msg, wParam, p, listRect_, list, barRect_, dynamic_cast<Window*>(bar_.get()))) return;
  if (msg == WM_LBUTTONDOWN && closeOnOutsidePress_) EndDialog(0);
  if (msg == WM_LBUTTONUP) EndDialog(0);
}

void KxHistDlg::Paint(DC* dc) { controls::DrawPopupFrame(dc, GetClientRect(), frameStyle_, frame_); }

bool KxHistDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
    // Tab is caught before the base class sees it, and the result tells the caller which direction
    // was asked for.
    EndDialog(GetKeyState(VK_SHIFT) & 0x8000 ? kShiftTab : kTab);
    return true;
  }
  // A press a child took the mouse for ends with the mouse back here.
  if (msg.message == WM_LBUTTONUP && msg.hwnd != this) PostMessage(kTakeMouseBack);
  return Dialog::PreTranslateMessage(msg);
}

LRESULT KxHistDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      OnCreate();
      return r;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      ForwardMouse(msg, wParam, p);
      return 0;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_FLATBOX_NOTIFY:
      // Unlike a choice in the list, one in the grid closes the popup without informing the
      // listeners.
      if (wParam == KxFlatBox::kChosen) EndDialog(IDOK);
      return 0;
    case WM_LIST_NOTIFY:
      if (wParam == KxListBox::kMoved) Inform(KxListBox::kMoved);
      if (wParam == KxListBox::kReleased) {
        // Listeners hear of the final row as a move, while the list can still be asked for it, and
        // only then does the dialog end.
        Inform(KxListBox::kMoved);
        EndDialog(IDOK);
      }
      return 0;
    case kTakeMouseBack:
      // The posted message may arrive after EndDialog; taking the capture then would leave the
      // mouse with a closing popup.
      if (!IsEnding() && IsAlive()) SetCapture();
      return 0;
    case kIsDropDown:
      return 1;
    case WM_DESTROY:
      Dialog::WindowProc(msg, wParam, lParam);
      Record();
      if (GetCapture() == this) ReleaseCapture();
      return 0;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}
