#pragma once
// What a window manager does to a window of the program, for the tests
// that run the program on a virtual X display without one, and what the X
// server shows of it. Xlib's macros stay in windowmanager.cpp.
#include <string>

namespace apptest {

// The close button: the WM_DELETE_WINDOW protocol message to `window` (an X
// window id) on `display`. False when it could not be sent.
bool SendCloseRequest(const std::string& display, unsigned long window);

// The pixels of `window` as the X server holds them, four bytes a pixel,
// row by row; empty when they cannot be read (the window is gone or not
// mapped).
std::string WindowPixels(const std::string& display, unsigned long window);

}  // namespace apptest
