#pragma once
// Dialogs: windows of the dialog class with the dialog manager's keys.
// There is one shared, empty template; every dialog sizes and fills
// itself in code, usually in OnInitDialog.
#include <string>

#include "platform/window.h"

namespace platform {

class Dialog : public Window {
 public:
  // Runs the dialog modally over `owner`'s top-level window (disabled
  // meanwhile) in a nested loop and returns the value given to
  // EndDialog, or -1 when the dialog could not run or its loop ran dry.
  int DoModal(Window* owner, const RECT& rect = {0, 0, 0, 0}, DWORD style = WS_POPUP | WS_CAPTION);
  // A modeless dialog; stays until destroyed.
  bool CreateModeless(Window* owner, const RECT& rect, DWORD style = WS_POPUP | WS_VISIBLE);
  // Ends the modal loop with `result`; may be called from OnInitDialog,
  // a notification or any inner loop.
  void EndDialog(int result);
  bool IsEnding() const { return ended_; }

  // True to let the dialog manager give the focus to the first control.
  virtual bool OnInitDialog() { return true; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG& msg) override;

 protected:
  // The registered class the dialog's window is made of (the dialog class
  // unless a dialog needs other class styles, such as double clicks).
  void SetClassName(std::string name) { className_ = std::move(name); }

 private:
  std::string className_ = kDialogClass;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = -1;
};

// The dialog manager's handling of a keyboard message for `dialog`: Tab
// and Shift+Tab, arrows within a group, Enter (IDOK) and Esc (IDCANCEL),
// unless the control asks for those keys with WM_GETDLGCODE.
bool IsDialogMessage(Window* dialog, MSG& msg);
// The next (or previous) WS_TABSTOP control after `from`, wrapping.
Window* GetNextDlgTabItem(Window* dialog, Window* from, bool previous);
Window* GetNextDlgGroupItem(Window* dialog, Window* from, bool previous);

}  // namespace platform
