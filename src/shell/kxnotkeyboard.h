#pragma once
// The on-screen keyboard of the text editors: the notepad's notes editor
// and the annotation editors. Each key goes to the editor as the physical
// key would (the editor's own typing maps it: Persian glyphs in Persian
// mode, Latin otherwise); the captions follow the editor's mode, Latin
// characters or the glyphs the keyboard layout types. Enter (key 50) types
// a line end; the two close keys and Esc end the keyboard. Caps Lock
// shifts every character key. The two shift keys exclude each other: a
// click on one while the other is down is undone.
//
//   KxNotKeyBoard keyboard(bank, shell::EditorKeysOf(*editor), parentWindow);
//   keyboard.Run();
#include <functional>

#include "shell/kxcursettings.h"
#include "shell/onscreenkeyboard.h"
#include "skins/skin.h"

namespace shell {

// What the keyboard types into.
struct EditorKeys {
  // The editor's key entry (`KxTabEditor::SendKey`, `KxTabEditWin::SendKey`):
  // a character, or kNoChar | a virtual key for a key press alone.
  std::function<void(int code)> sendKey;
  // The editor types Latin: Latin captions.
  bool latin = false;
  // The keyboard layout (0..6) the editor's Persian typing follows.
  int layout = 0;
};

// The keys of an editor item (anything with SendKey(int) and GetLanguage()).
template <class Editor>
EditorKeys EditorKeysOf(Editor& editor, int layout = KxCurKeyboard) {
  return {[&editor](int code) { editor.SendKey(code); }, editor.GetLanguage() != foundation::Language::Persian, layout};
}

}  // namespace shell

class KxNotKeyBoard : public shell::OnScreenKeyboard {
 public:
  // `files` names the skin's data files; by default the program library's.
  KxNotKeyBoard(KxItemBank& bank, shell::EditorKeys target, platform::Window* parent,
                const skins::Skin::DataFileName& files = {});
  ~KxNotKeyBoard() override;

  bool ShowsLatin() const { return target_.latin; }

 protected:
  void Send(int code) override;
  void OnKeyPad(int event) override;
  bool OnPhysicalKey(unsigned vk) override;

 private:
  void OnShiftDown();
  void OnShiftUp();

  shell::EditorKeys target_;
  bool busy_ = false;
  bool leftLatch_ = false;
  bool rightLatch_ = false;
};
