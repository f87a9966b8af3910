#pragma once
// The file dialog's own small popups: a plain message box (a text and one
// of the message box's button sets) and a popup menu of a few words. Both
// run modally and draw with the program's fonts; texts are screen glyphs
// in reading order.
#include <string>
#include <vector>

#include "foundation/language.h"
#include "platform/geometry.h"

namespace platform {
class Window;
}

namespace edit {

// IDYES, IDNO, IDOK or IDCANCEL; Escape answers as the set's last button.
int ShowPlainMessage(platform::Window* owner, const std::string& text, int set, foundation::Language language);
// The index of the word chosen, or -1.
int ShowPopupMenu(platform::Window* owner, const std::vector<std::string>& words, platform::POINT screen,
                  foundation::Language language);

}  // namespace edit
