/*
 * Reaches a window by its id over a short-lived X connection of its own, to ask it to close or to
 * copy its pixels. A zero id or a display that won't open gives false or an empty string.
 */
#include "windowmanager.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace apptest {

bool SendCloseRequest(const std::string& display, unsigned long window) {
  Display* x = window ? XOpenDisplay(display.c_str()) : nullptr;
  if (!x) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty mask the event goes to the client that created the window; true means sent, not
  // closed.
  const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
  XSync(x, False);
  XCloseDisplay(x);
  return sent;
}

std::string WindowPixels(const std::string& display, unsigned long window) {
  Display* x = window ? XOpenDisplay(display.c_str()) : nullptr;
  if (!x) return {};
  // A window that went away between the look-up and the read is an
  // error of the server's, not the end of the test.
  const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  std::string pixels;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable) {
    if (XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)) {
      // Other pixel sizes give an empty string. Rows keep any padding.
      if (image->bits_per_pixel == 32)
        pixels.assign(image->data, static_cast<std::size_t>(image->bytes_per_line) * image->height);
      XDestroyImage(image);
    }
  }
  // Late errors must arrive while the quiet handler, which is process-wide, is still set.
  XSync(x, False);
  XSetErrorHandler(previous);
  XCloseDisplay(x);
  return pixels;
}

}  // namespace apptest
