#pragma once
// What a window manager does to a window of the program, for the tests
// that run the program on a virtual X display without one. Xlib's macros
// stay in windowmanager.cpp.
#include <string>

namespace apptest {

// The close button: the WM_DELETE_WINDOW protocol message to `window` (an X
// window id) on `display`. False when it could not be sent.
bool SendCloseRequest(const std::string& display, unsigned long window);

}  // namespace apptest
