#include "platform/sdl/sdldisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/desktoprequests.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/messageloop.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sdl/sdlkeys.h"
#include "platform/sdl/x11selection.h"
#include "platform/sdl/x11watch.h"

// Sanitizer builds: what the desktop's own libraries keep until the process
// ends (the D-Bus connection SDL opens) is not the program's leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace platform {
namespace {

class SdlClipboard final : public ClipboardBackend {
 public:
  bool SetText(std::string_view utf8) override { return SDL_SetClipboardText(std::string(utf8).c_str()) == 0; }
  // On X11 the program owns the primary selection itself, so that a long
  // selection's text is built only when asked for; elsewhere SDL takes it.
  bool SetSelectedText(std::string_view utf8) override {
    if (primary) return primary->Offer([text = std::string(utf8)] { return std::optional<std::string>(text); });
    return SDL_SetPrimarySelectionText(std::string(utf8).c_str()) == 0;
  }
  bool OfferSelectedText(SelectionSource source) override {
    if (primary) return primary->Offer(std::move(source));
    return ClipboardBackend::OfferSelectedText(std::move(source));
  }
  std::optional<std::string> GetText() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out(text);
    SDL_free(text);
    return out;
  }

  std::unique_ptr<X11PrimarySelection> primary;
};

SDL_SystemCursor SystemCursorFor(HCURSOR c) {
  switch (c) {
    case IDC_IBEAM:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT:
      return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_SIZEWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_NO:
      return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND:
      return SDL_SYSTEM_CURSOR_HAND;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;  // the program's own cursors too
  }
}

UINT ButtonMessage(Uint8 button, bool down) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT:
      return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE:
      return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
      return 0;
  }
}

}  // namespace

struct SdlDisplay::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the window's own: the program composes every frame itself
  bool direct = false;             // the screen composes into the surface itself
  bool showAll = true;             // the next frame goes out whole (first frame, exposure)
  SdlClipboard clipboard;
  SDL_Cursor* cursor = nullptr;
  HCURSOR shownCursor = 0;
  POINT mouse{};

  ~Impl() {
    if (direct) Screen::Get().ComposeInto(nullptr);
    SetClipboardBackend(nullptr);
    clipboard.primary.reset();
    Clock::SetSource(nullptr);
    if (cursor) SDL_FreeCursor(cursor);
    if (window) SDL_DestroyWindow(window);
    FlushX11Window();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// Drivers that put a window on a screen; the rest ("offscreen", "dummy")
// only when SDL_VIDEODRIVER names them.
bool ShowsWindows(std::string_view driver) {
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked && SDL_strcasecmp(asked, driver.data()) == 0)
    return true;
  return driver != "offscreen" && driver != "dummy";
}

std::string DisplayName() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (x && *x) return std::string("\"") + x + "\"";
  return std::string("\"") + (wayland ? wayland : "") + "\"";
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Open(std::optional<ScreenSize> size, const std::string& title,
                                             std::string& error) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "no desktop display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  // The window's surface straight from the window system (shared memory on
  // X11): left to itself SDL backs the surface with an OpenGL renderer,
  // which on a desktop without a graphics driver is Mesa's software one and
  // took most of the start-up.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Termination signals are the program's own (platform::InstallEndSignals):
  // SDL would turn them into a close, which waits for an answer.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  PrepareX11Watch();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("the display cannot be opened: ") + SDL_GetError();
    return nullptr;
  }
  // When the desktop named cannot be reached SDL falls back on a driver that
  // draws into memory: the program would run with no window anybody sees,
  // holding the single-instance lock. Only a driver asked for by name
  // (SDL_VIDEODRIVER) may be one that shows nothing.
  if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || !ShowsWindows(driver)) {
    error = "the display " + DisplayName() + " cannot be reached";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  if (!size) {
    SDL_Rect usable{0, 0, 800, 600};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    size = ChooseScreenSize(usable.w, usable.h);
  }
  if (!Screen::Get().SetSize(size->width, size->height)) {
    error = "the screen size is not one the program supports";
    return nullptr;
  }
  // The window's own surface, without a renderer: the program composes
  // every frame itself.
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size->width,
                                  size->height, SDL_WINDOW_SHOWN);
  if (impl->window) impl->surface = SDL_GetWindowSurface(impl->window);
  if (!impl->surface) {
    error = std::string("the window cannot be made: ") + SDL_GetError();
    return nullptr;
  }
  // Where the window's surface has the screen's own pixel layout, the
  // screen composes into it: no picture of the screen is kept beside it.
  SDL_Surface* s = impl->surface;
  if (s->format->format == SDL_PIXELFORMAT_RGB888 && s->pitch == size->width * static_cast<int>(sizeof(Uint32)) &&
      s->w == size->width && s->h == size->height && !SDL_MUSTLOCK(s)) {
    Screen::Get().ComposeInto(static_cast<Pixel*>(s->pixels));
    impl->direct = true;
  }
  WatchX11Window(impl->window);
  impl->clipboard.primary = X11PrimarySelection::For(impl->window);
  SetClipboardBackend(&impl->clipboard);
  Clock::SetSource([] { return static_cast<std::uint32_t>(SDL_GetTicks()); });
  SDL_StopTextInput();  // characters come from the keys, never from the desktop's layout
  return std::unique_ptr<SdlDisplay>(new SdlDisplay(std::move(impl), *size));
}

SdlDisplay::SdlDisplay(std::unique_ptr<Impl> impl, ScreenSize size) : impl_(std::move(impl)), size_(size) {}

SdlDisplay::~SdlDisplay() = default;

void SdlDisplay::Present() {
  if (TakeMinimizeRequest()) SDL_MinimizeWindow(impl_->window);
  Screen& screen = Screen::Get();
  screen.Composite();
  const Bitmap& frame = screen.Frame();
  const int width = std::min(frame.Width(), size_.width), height = std::min(frame.Height(), size_.height);
  // Only what the composition changed goes out (the whole frame after an
  // exposure): a blinking caret sends its own few pixels.
  std::vector<RECT> parts = impl_->showAll ? std::vector<RECT>{{0, 0, width, height}} : screen.Composed().Rects();
  impl_->showAll = false;
  if (parts.empty() || X11WindowGone()) return PresentCursor();
  // Many small parts (the bands of a region) go as their bounding box.
  constexpr std::size_t kMostParts = 32;
  if (parts.size() > kMostParts) parts = {screen.Composed().Box()};
  SDL_Surface* s = impl_->surface;
  std::vector<SDL_Rect> sent;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (const RECT& p : parts) {
    const RECT r = p.Intersect({0, 0, width, height});
    if (r.IsEmpty()) continue;
    if (!impl_->direct)
      SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, frame.Row(r.top) + r.left,
                        frame.Width() * static_cast<int>(sizeof(Uint32)), s->format->format,
                        static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(r.top) * s->pitch +
                            static_cast<std::ptrdiff_t>(r.left) * s->format->BytesPerPixel,
                        s->pitch);
    sent.push_back({r.left, r.top, r.Width(), r.Height()});
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (!sent.empty()) SDL_UpdateWindowSurfaceRects(impl_->window, sent.data(), static_cast<int>(sent.size()));
  PresentCursor();
}

void SdlDisplay::PresentCursor() {
  const HCURSOR wanted = GetCursor();
  if (wanted != impl_->shownCursor) {
    if (impl_->cursor) SDL_FreeCursor(impl_->cursor);
    impl_->cursor = SDL_CreateSystemCursor(SystemCursorFor(wanted));
    if (impl_->cursor) SDL_SetCursor(impl_->cursor);
    impl_->shownCursor = wanted;
  }
}

bool SdlDisplay::PumpEvents(int waitMs) {
  SDL_Event ev;
  // Another copy of the program may ask (by a signal) for the window to
  // come forward: the wait looks now and then, without returning.
  constexpr int kRaiseLook = 500;
  bool got = false;
  for (;;) {
    const int slice = EndRequested() ? 0 : waitMs < 0 ? kRaiseLook : std::min(waitMs, kRaiseLook);
    got = SDL_WaitEventTimeout(&ev, slice) != 0;
    // A reader of the selection that stopped gives no event to end it.
    if (impl_->clipboard.primary) impl_->clipboard.primary->EndStalledTransfers();
    if (TakeRaiseRequest()) {
      SDL_RestoreWindow(impl_->window);
      SDL_RaiseWindow(impl_->window);
    }
    if (got || EndRequested() || (waitMs >= 0 && (waitMs -= slice) <= 0)) break;
  }
  if (!got) return !X11WindowGone();
  do {
    switch (ev.type) {
      case SDL_QUIT:
        RequestClose();
        break;
      case SDL_SYSWMEVENT:
        NoteX11Event(ev.syswm.msg);
        if (impl_->clipboard.primary) impl_->clipboard.primary->Note(ev.syswm.msg);
        break;
      case SDL_WINDOWEVENT:
        // The window manager's close: the program may ask before it ends.
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) RequestClose();
        // What another window covered comes back whole.
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) impl_->showAll = true;
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          InjectAppActivation(ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
      case SDL_MOUSEMOTION:
        impl_->mouse = {ev.motion.x, ev.motion.y};
        InjectMouseMove(impl_->mouse);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        impl_->mouse = {ev.button.x, ev.button.y};
        // Double clicks are made by the window system for the classes that want them.
        if (UINT m = ButtonMessage(ev.button.button, ev.type == SDL_MOUSEBUTTONDOWN))
          InjectMouseButton(m, impl_->mouse);
        break;
      case SDL_MOUSEWHEEL:
        if (ev.wheel.y != 0)
          InjectWheel(impl_->mouse, (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1) * ev.wheel.y * 120);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (int vk = VirtualKeyFromScancode(ev.key.keysym.scancode)) InjectKey(vk, ev.type == SDL_KEYDOWN);
        break;
      default:
        break;
    }
  } while (SDL_PollEvent(&ev));
  // The program runs again and may change what is selected.
  if (impl_->clipboard.primary) impl_->clipboard.primary->ForgetBuiltText();
  return !X11WindowGone();
}

}  // namespace platform
