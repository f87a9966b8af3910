#include "shell/markdialogs/markkeyboard.h"

#include "shell/kxcursettings.h"
#include "shell/parts.h"

namespace markdialogs {

KeyboardHook& OpenKeyboardHook() {
  static KeyboardHook hook;
  return hook;
}

void OpenKeyboard(platform::Window* parent, KxItemBank& bank, KxTabItem* target) {
  if (const KeyboardHook& hook = OpenKeyboardHook()) {
    hook(parent, bank, target);
    return;
  }
  // Else the program's one-line keyboard, in the keyboard layout chosen.
  if (const auto& run = shell::Parts::Get().runKeyboard; run && target) run(parent, bank, KxCurKeyboard, target);
}

}  // namespace markdialogs
