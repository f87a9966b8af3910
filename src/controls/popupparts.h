#pragma once
// The parts that the edit's history drop-down and the edit tree's
// auto-complete popup are both made of: a scroll bar (drawn from skin
// images when given), the column a number entry's list shows, mouse
// messages handed to the part under the pointer, and the frame.
#include <memory>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "platform/window.h"
#include "foundation/language.h"

class KxListBox;
class KxSuperScrollBar;

namespace controls {

// Inside a popup `width` wide with a frame `border` wide: the list, its
// height rounded down to whole rows, and the bar at its right.
platform::RECT PopupListRect(int width, int border, int listHeight, int rowHeight, int barWidth);
platform::RECT PopupBarRect(int width, int border, int listHeight, int rowHeight, int barWidth);
// Where a popup opens on the screen: at `configured` (relative to the
// owner's bottom-left corner unless absolute) when one is set, else under
// the owner's window rectangle, as wide, `height` high; moved to lie on the
// screen.
platform::RECT PopupScreenRect(const platform::RECT& owner, const platform::RECT& configured, bool absolute,
                               int height);
bool IsUnsetRect(const platform::RECT& r);

// Vertical, range 0 to 100, page 10.
std::unique_ptr<KxSuperScrollBar> MakePopupScrollBar(KxImage* track, KxImage* thumb);
// One left-aligned column of width 100 in the given font, with the row
// colours of a menu.
void AddPopupNumberColumn(KxListBox& list, int fontNumber, foundation::Language fontLanguage, KxColor background,
                          KxColor text);
// Sends a mouse message at `p` (the popup's client coordinates) on to the
// list or the bar when their rectangle holds it, in their own coordinates;
// false when the point lies on neither.
bool ForwardPopupMouse(platform::UINT msg, platform::WPARAM wParam, platform::POINT p, const platform::RECT& listRect,
                       platform::Window* list, const platform::RECT& barRect, platform::Window* bar);
// The frame image at the origin, or frame style 1 (a black line) or 2
// (sunken) on the client rectangle less its last column and row.
void DrawPopupFrame(platform::DC* dc, const platform::RECT& client, int frameStyle, KxImage* image);

}  // namespace controls
