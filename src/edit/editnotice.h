#pragma once
// What the edit box and the edit tree do alike: tell their listeners, give
// their text in the other glyph set, pass the focus on, draw their frame.
#include <string>

#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtoolkitmessages.h"
#include "foundation/language.h"

class KxImage;
class KxSuperEdit;

namespace edit {

// The WM_EDIT_NOTIFY events (wParam) the edit box and the edit tree send
// alike; each adds its own beside them.
enum EditEvent : int {
  kChanged = 1,
  kDownKey = 2,
  kLeftDown = 4,
  kLeftUp = 8,
  kRightDown = 16,
};

// WM_EDIT_NOTIFY: through the attached item (its listeners get the item)
// when there is one, else to the edit's own listeners. A notice sent while
// one is being sent is dropped.
template <class Item>
void Tell(platform::Window& edit, bool& informing, Item* item, const toolkit::InformList& own, int event) {
  if (informing) return;
  informing = true;
  const platform::WindowRef alive(&edit);
  if (item)
    item->NotifyListeners(event);
  else
    own.Notify(WM_EDIT_NOTIFY, event, reinterpret_cast<platform::LPARAM>(&edit),
               toolkit::InformList::Select::MaskMatches);
  if (alive.Get()) informing = false;
}

// The focus given on to the text engine; with `selectAll` it selects its
// whole text.
void PassFocus(KxSuperEdit& engine, bool selectAll);

// The frame: the image at the origin when there is one, else style 1 a
// black line and style 2 a sunken edge around the client area.
void DrawFrame(platform::DC* dc, platform::RECT client, int style, KxImage* image);

// The edit's notice (WM_EDIT_NOTIFY) of its engine's (WM_SUPEREDIT_NOTIFY):
// text changed 1, left press 4, left release 8, right press 16, focus 32 and
// 64 as the engine's; 0 for the engine's right release, which is told to
// nobody.
int EditEventOf(int engineEvent);

// Right-to-left text reads from its right end: End goes to the left end
// (the reading end) and Home to the right one, in input modes 1 and 2.
void SwapHomeAndEnd(platform::MSG& msg, int inputMode);

// A text in reading order in the glyph set of language `own`, in that of
// `wanted`: screen glyphs for Arabic, storage glyphs for the others. No
// fixed buffer: a text as long as a followed list row converts whole.
std::string InLanguage(std::string text, foundation::Language own, foundation::Language wanted);

}  // namespace edit
