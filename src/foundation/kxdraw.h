#pragma once
// Frames, 3D edges, the drop-down triangle and solid fills.
#include "foundation/kxcolor.h"
#include "platform/dc.h"

void KxDrawFrame(platform::DC* dc, const platform::RECT& r, KxColor first, KxColor second);
void KxDrawFrameRect(platform::DC* dc, platform::RECT r, KxColor first, KxColor second);
// Both shrink the caller's rectangle by one at the right and bottom.
void KxDrawSunkenEdge(platform::DC* dc, platform::RECT& r);
void KxDrawRaisedEdge(platform::DC* dc, platform::RECT& r);
void KxDrawDownTriangle(platform::DC* dc, int left, int top, int width, int height, KxColor color);
void KxFillSolidRect(platform::DC* dc, const platform::RECT& r, KxColor color);
void KxFillSolidBox(platform::DC* dc, int left, int top, int right, int bottom, KxColor color);
