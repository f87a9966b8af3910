#include "platform/sdl/x11watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace platform {
namespace {

Display* g_display = nullptr;
::Window g_window = 0;
bool g_gone = false;
bool g_prepared = false;
XErrorHandler g_previous = nullptr;
// Requests about a window of another program, by their serials, oldest
// first; one still being sent reaches to the largest serial.
struct ForeignRequests {
  unsigned long window, first, last;
};
constexpr unsigned long kStillSending = std::numeric_limits<unsigned long>::max();
std::vector<ForeignRequests> g_foreign;
std::vector<unsigned long> g_failedForeign;

int OnXError(Display* display, XErrorEvent* error) {
  // Newest first: requests nested in others are about their own window.
  // The serials are those of the window's display.
  for (auto r = g_foreign.rbegin(); display == g_display && r != g_foreign.rend(); ++r) {
    if (error->serial < r->first || error->serial > r->last) continue;
    if (std::find(g_failedForeign.begin(), g_failedForeign.end(), r->window) == g_failedForeign.end())
      g_failedForeign.push_back(r->window);
    return 0;
  }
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

void BeginForeignX11Requests(unsigned long window, unsigned long next, unsigned long processed) {
  // The errors of requests the server has processed have all come in.
  std::erase_if(g_foreign, [&](const ForeignRequests& r) { return r.last != kStillSending && r.last <= processed; });
  g_foreign.push_back({window, next, kStillSending});
}

void EndForeignX11Requests(unsigned long last) {
  const auto open = std::find_if(g_foreign.rbegin(), g_foreign.rend(),
                                 [](const ForeignRequests& r) { return r.last == kStillSending; });
  if (open == g_foreign.rend()) return;
  if (last < open->first)
    g_foreign.erase(std::next(open).base());  // nothing was sent
  else
    open->last = last;
}

std::vector<unsigned long> TakeFailedForeignX11Windows() { return std::exchange(g_failedForeign, {}); }

}  // namespace platform
