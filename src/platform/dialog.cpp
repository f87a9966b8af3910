/*
 * Runs dialogs as modal loops or as modeless windows. Both ways create the window hidden, send
 * WM_INITDIALOG so that the dialog can fill itself, and show it afterwards. EndDialog records the
 * result and sets ended_, which the modal loop polls; a modeless dialog is destroyed there
 * instead. Any handler may end or destroy the dialog, so its state is tested again after each step
 * that sends messages.
 */
#include "platform/dialog.h"

#include "platform/desktop.h"
#include "platform/focus.h"
#include "platform/messageloop.h"

namespace platform {

int Dialog::DoModal(Window* owner, const RECT& rect, DWORD style) {
  Desktop& d = Desktop::Get();
  Window* ownerTop = owner && IsWindow(owner) ? owner->GetTopLevelParent() : nullptr;
  HWND focusBefore = d.focus;
  modal_ = true;
  ended_ = false;
  // Stays the answer if the window is destroyed without a call to EndDialog.
  result_ = -1;
  if (!Create(className_, "", (style & ~WS_VISIBLE & ~WS_CHILD) | WS_POPUP, rect, nullptr, 0, WS_EX_CONTROLPARENT,
              ownerTop))
    return -1;
  // Only an owner that was enabled is disabled and later enabled again, so a nested dialog does
  // not wake an owner that an outer one disabled.
  bool ownerWasEnabled = ownerTop && ownerTop->IsWindowEnabled();
  if (ownerWasEnabled) ownerTop->EnableWindow(false);
  // EndDialog may already have been called from OnInitDialog; then the focus, the showing and the
  // loop are all skipped.
  if (SendMessage(WM_INITDIALOG, 0, 0) && IsAlive() && !ended_) {
    if (Window* first = GetNextDlgTabItem(this, nullptr, false)) first->SetFocus();
  }
  ++d.modalDepth;
  if (IsAlive() && !ended_) {
    ShowWindow(SW_SHOW);
    if (!GetFocus() || !(GetFocus() == this || Window::IsChild(GetFocus()))) {
      SetActiveWindow(this);
    }
    LoopEnd end = RunLoop([this] { return ended_ || !IsAlive(); });
    if (end != LoopEnd::Done && !ended_) result_ = -1;
  }
  --d.modalDepth;
  // The owner comes back before the dialog goes, so that activation
  // returns to it and not to some other window.
  if (ownerWasEnabled && IsWindow(ownerTop)) ownerTop->EnableWindow(true);
  if (IsAlive()) {
    ShowWindow(SW_HIDE);
    DestroyWindow();
  }
  if (IsWindow(ownerTop)) SetActiveWindow(ownerTop);
  // The control that had the focus may have been destroyed or hidden while the dialog ran.
  if (IsWindow(focusBefore) && focusBefore->IsWindowVisible()) platform::SetFocus(focusBefore);
  modal_ = false;
  return result_;
}

bool Dialog::CreateModeless(Window* owner, const RECT& rect, DWORD style) {
  modal_ = false;
  ended_ = false;
  Window* ownerTop = owner && IsWindow(owner) ? owner->GetTopLevelParent() : nullptr;
  bool child = style & WS_CHILD;
  if (!Create(className_, "", style & ~WS_VISIBLE, rect, child ? owner : nullptr, 0, WS_EX_CONTROLPARENT,
              child ? nullptr : ownerTop))
    return false;
  if (SendMessage(WM_INITDIALOG, 0, 0) && IsAlive())
    if (Window* first = GetNextDlgTabItem(this, nullptr, false)) first->SetFocus();
  if (IsAlive() && (style & WS_VISIBLE)) ShowWindow(SW_SHOW);
  return IsAlive();
}

void Dialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  // A modal dialog's window is left for DoModal to destroy, after it has enabled the owner again.
  if (!modal_ && IsAlive()) DestroyWindow();
}

LRESULT Dialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return OnInitDialog() ? 1 : 0;
    case WM_COMMAND:
      // Passes commands with no control (lParam 0, as the dialog keys send) and notifications with
      // code 0; other notification codes never reach OnOK or OnCancel.
      if (lParam == 0 || HIWORD(wParam) == 0) {
        if (LOWORD(wParam) == IDOK) {
          OnOK();
          return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
          OnCancel();
          return 0;
        }
      }
      return 0;
    case WM_CLOSE:
      OnCancel();
      return 0;
    case WM_NEXTDLGCTL: {
      Window* target = nullptr;
      // A nonzero low word of lParam means wParam is the window itself; otherwise wParam only
      // gives the direction, nonzero for previous.
      if (LOWORD(static_cast<std::uintptr_t>(lParam)))
        target = reinterpret_cast<Window*>(wParam);
      else
        target = GetNextDlgTabItem(this, GetFocus(), wParam != 0);
      if (target && IsWindow(target)) target->SetFocus();
      return 0;
    }
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}

bool Dialog::PreTranslateMessage(MSG& msg) { return IsDialogMessage(this, msg); }

}  // namespace platform
