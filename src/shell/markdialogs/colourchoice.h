#pragma once
// The colour dialog of the mark dialogs, in the interface's words: its
// channels' names and its buttons written in the interface's language and
// face, read from the right in Persian and Arabic.
#include "platform/colorref.h"

namespace platform {
class Window;
}

namespace markdialogs {

// As platform::ChooseColor: true with `colour` set after OK.
bool ChooseColour(platform::Window* owner, platform::COLORREF& colour);

}  // namespace markdialogs
