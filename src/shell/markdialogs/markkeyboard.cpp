#include "shell/markdialogs/markkeyboard.h"

namespace markdialogs {

KeyboardHook& OpenKeyboardHook() {
  static KeyboardHook hook;
  return hook;
}

void OpenKeyboard(platform::Window* parent, KxItemBank& bank, KxTabItem* target) {
  if (const KeyboardHook& hook = OpenKeyboardHook()) hook(parent, bank, target);
}

}  // namespace markdialogs
