#pragma once
// The file dialog's icons (folder, open folder, file, document, drive,
// home, desktop, computer; KxIconIndex) come from the dialog's skin: a strip
// of the eight icons and their eight masks, drawn by the skin generator.
#include "foundation/kximage.h"
#include "platform/dc.h"

// Draws icon `icon` of `icons` with its top-left corner at (x, y); nothing
// when there is no strip (a dialog without its skin) or no such icon.
void DrawFileIcon(platform::DC* dc, KxImage* icons, int x, int y, int icon);
