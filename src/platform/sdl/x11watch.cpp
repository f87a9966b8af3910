#include "platform/sdl/x11watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {
namespace {

Display* g_display = nullptr;
::Window g_window = 0;
bool g_gone = false;
bool g_prepared = false;
XErrorHandler g_previous = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  const bool aboutTheWindow =
      error->resourceid == g_window || error->error_code == BadWindow || error->error_code == BadDrawable;
  if (g_window != 0 && aboutTheWindow) {
    g_gone = true;
    return 0;
  }
  return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

void PrepareX11Watch() {
  if (g_prepared) return;
  g_previous = XSetErrorHandler(OnXError);
  g_prepared = true;
}

void WatchX11Window(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!g_prepared || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
  g_display = wm.info.x11.display;
  g_window = wm.info.x11.window;
  g_gone = false;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void FlushX11Window() {
  if (g_display) XSync(g_display, False);
  g_display = nullptr;
}

void NoteX11Event(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11 || g_window == 0) return;
  const XEvent& e = msg->msg.x11.event;
  if (e.type == DestroyNotify && e.xdestroywindow.window == g_window) g_gone = true;
}

bool X11WindowGone() { return g_gone; }

}  // namespace platform
