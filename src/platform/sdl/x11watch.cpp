#include "platform/sdl/x11watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

Display* g_display = nullptr;
::Window g_window = 0;
bool g_gone = false;
bool g_prepared = false;
XErrorHandler g_previous = nullptr;
// The last windows of other programs written to, newest last.
std::vector<unsigned long> g_foreign;
constexpr std::size_t kForeignKept = 32;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->resourceid != g_window &&
      std::find(g_foreign.begin(), g_foreign.end(), error->resourceid) != g_foreign.end())
    return 0;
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

void NoteForeignX11Window(unsigned long window) {
  std::erase(g_foreign, window);
  if (g_foreign.size() == kForeignKept) g_foreign.erase(g_foreign.begin());
  g_foreign.push_back(window);
}

}  // namespace platform
