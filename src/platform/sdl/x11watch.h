#pragma once
// The X11 window of the display may be destroyed by another program (a
// window manager's forced close, xdotool windowclose). Xlib's own error
// handler would end the process on the first request that names it; with
// the watch, such errors and the window's DestroyNotify only mark it gone,
// and the program ends as after a close request.
#include <SDL.h>

namespace platform {

// Before the video subsystem starts: the program's error handler goes in
// first, so that SDL, which puts back the handler it found when it closes
// its display connections, puts back this one. Errors about other things
// still reach the handler that was there before.
void PrepareX11Watch();
// Starts watching the window when the display is X11 (otherwise nothing).
void WatchX11Window(SDL_Window* window);
// Once the window is destroyed, before the video subsystem quits: takes the
// answers to what was sent about it. Errors naming it stay ignored after.
void FlushX11Window();
// Takes note of a raw window-system event (SDL_SYSWMEVENT).
void NoteX11Event(const SDL_SysWMmsg* msg);
bool X11WindowGone();
// A window of another program that the program writes to (the requestor of
// a selection): errors naming it, once it went away, are not about the
// program's own window.
void NoteForeignX11Window(unsigned long window);

}  // namespace platform
