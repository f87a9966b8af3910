#pragma once
// The keyboard button and F4 of the mark dialogs: the on-screen keyboard
// over `parent`, typing into `target`. One hook for every mark dialog, so
// the keyboard is wired in one place (a test records through it); empty,
// the program's one-line keyboard (`shell::Parts::runKeyboard`) opens.
#include <functional>

class KxItemBank;
class KxTabItem;

namespace platform {
class Window;
}

namespace markdialogs {

using KeyboardHook = std::function<void(platform::Window* parent, KxItemBank& bank, KxTabItem* target)>;

// The hook itself (empty unless a test installs one).
KeyboardHook& OpenKeyboardHook();
// Runs the hook when there is one.
void OpenKeyboard(platform::Window* parent, KxItemBank& bank, KxTabItem* target);

}  // namespace markdialogs
