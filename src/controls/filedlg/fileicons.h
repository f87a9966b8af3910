#pragma once
// The file dialog's icons (folder, open folder, file, document, drive,
// home, desktop, computer; KxIconIndex), 16 pixels square, drawn with the
// device context's shapes in the look's colours.
#include "platform/dc.h"

void DrawFileIcon(platform::DC* dc, int x, int y, int icon);
