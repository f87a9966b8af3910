#include "platform/sdl/sdldisplay.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/messageloop.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sdl/sdlkeys.h"

namespace platform {
namespace {

class SdlClipboard final : public ClipboardBackend {
 public:
  bool SetText(std::string_view utf8) override { return SDL_SetClipboardText(std::string(utf8).c_str()) == 0; }
  std::optional<std::string> GetText() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out(text);
    SDL_free(text);
    return out;
  }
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
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SdlClipboard clipboard;
  SDL_Cursor* cursor = nullptr;
  HCURSOR shownCursor = 0;
  POINT mouse{};

  ~Impl() {
    SetClipboardBackend(nullptr);
    Clock::SetSource(nullptr);
    if (cursor) SDL_FreeCursor(cursor);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<SdlDisplay> SdlDisplay::Open(std::optional<ScreenSize> size, const std::string& title,
                                             std::string& error) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "no desktop display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("the display cannot be opened: ") + SDL_GetError();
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
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size->width,
                                  size->height, SDL_WINDOW_SHOWN);
  if (impl->window) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  if (impl->renderer)
    impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, size->width,
                                      size->height);
  if (!impl->texture) {
    error = std::string("the window cannot be made: ") + SDL_GetError();
    return nullptr;
  }
  SetClipboardBackend(&impl->clipboard);
  Clock::SetSource([] { return static_cast<std::uint32_t>(SDL_GetTicks()); });
  SDL_StopTextInput();  // characters come from the keys, never from the desktop's layout
  return std::unique_ptr<SdlDisplay>(new SdlDisplay(std::move(impl), *size));
}

SdlDisplay::SdlDisplay(std::unique_ptr<Impl> impl, ScreenSize size) : impl_(std::move(impl)), size_(size) {}

SdlDisplay::~SdlDisplay() = default;

void SdlDisplay::Present() {
  Screen& screen = Screen::Get();
  screen.Composite();
  const Bitmap& frame = screen.Frame();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(impl_->texture, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < frame.Height() && y < size_.height; ++y)
      SDL_memcpy(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, frame.Row(y),
                 static_cast<std::size_t>(std::min(frame.Width(), size_.width)) * 4);
    SDL_UnlockTexture(impl_->texture);
  }
  SDL_RenderClear(impl_->renderer);
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  SDL_RenderPresent(impl_->renderer);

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
  bool open = true;
  if (!SDL_WaitEventTimeout(&ev, waitMs)) return true;
  do {
    switch (ev.type) {
      case SDL_QUIT:
        open = false;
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
  return open;
}

}  // namespace platform
