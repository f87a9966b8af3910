#pragma once
// Keyboard focus, mouse capture, the active window and input state.
#include <cstdint>

#include "platform/messages.h"

namespace platform {

// Moves the focus; WM_KILLFOCUS goes to the old window before WM_SETFOCUS
// reaches the new one. Returns the window that had it.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// A captured window gets every mouse message, in its client coordinates,
// wherever the pointer is, until it or someone else releases it.
HWND SetCapture(HWND hwnd);
HWND GetCapture();
bool ReleaseCapture();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
// The deepest visible, enabled window under a screen point.
HWND WindowFromPoint(POINT screen);

// High bit set while down, low bit the toggle (Caps Lock).
std::int16_t GetKeyState(int vk);
bool GetCursorPos(POINT* p);

}  // namespace platform
