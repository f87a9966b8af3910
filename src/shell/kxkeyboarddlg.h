#pragma once
// The on-screen keyboard of the one-line edits: the search page's query and
// list edits, the dictionary's search field, the bookmark and highlight
// dialogs' title edits. Its key captions are what the keyboard layout
// types (`KxTavelUtil::GetKeyLabels`), and each key goes to the target edit
// as a key press (`KxTabEdit::SendKey`), which the edit maps in the same
// layout. Enter on the keyboard (key 50) closes it with IDOK, the two close
// keys and Esc with IDCANCEL; a physical Enter types a carriage return.
//
//   KxKeyboardDlg keyboard(parentWindow, bank, KxCurKeyboard, edit);
//   keyboard.Run();
#include <memory>

#include "shell/onscreenkeyboard.h"

class KxTabEdit;
class KxTabItem;

class KxKeyboardDlg : public shell::OnScreenKeyboard {
 public:
  // `layout` 0..6 (another number shows layout 0); `target` stays the
  // caller's. `files` names the skin's data files; by default the program
  // library's.
  KxKeyboardDlg(platform::Window* parent, KxItemBank& bank, int layout, KxTabEdit* target,
                const skins::Skin::DataFileName& files = {});
  ~KxKeyboardDlg() override;

 protected:
  void Send(int code) override;
  void OnKeyPad(int event) override;

 private:
  KxTabEdit* target_;
};

namespace shell {

// Runs the keyboard over `parent` for `target` when it is a one-line edit
// (the hook `shell::Parts::runKeyboard` takes this): IDOK or IDCANCEL as it
// was closed, -1 for a target that is no edit.
int RunKeyboard(platform::Window* parent, KxItemBank& bank, int layout, KxTabItem* target);

}  // namespace shell
