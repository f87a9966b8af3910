#pragma once
// The X11 window of the display may be destroyed by another program (a
// window manager's forced close, xdotool windowclose). Xlib's own error
// handler would end the process on the first request that names it; with
// the watch, such errors and the window's DestroyNotify only mark it gone,
// and the program ends as after a close request.
#include <SDL.h>

#include <vector>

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
// Requests about a window of another program (the reader of a selection)
// may find it gone, or meet another fault of that program's making: their
// errors are not the program's. Between Begin and End (which nest) the
// requests sent on the watched window's display are about `window`; an
// error one of them meets is ignored, and the window kept for
// TakeFailedForeignX11Windows. The numbers are Xlib's request serials:
// `next` is NextRequest before the first request, `processed`
// LastKnownRequestProcessed, `last` the last request's.
void BeginForeignX11Requests(unsigned long window, unsigned long next, unsigned long processed);
void EndForeignX11Requests(unsigned long last);
// The windows of other programs whose requests met an error since the
// last call.
std::vector<unsigned long> TakeFailedForeignX11Windows();

}  // namespace platform
