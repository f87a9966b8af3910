#pragma once
// The table that tells the item bank how to make the control window of each
// type code. Every layer fills in the types it owns at start-up (the
// toolkit: toolkit::RegisterToolkitWindows); a type left empty gives no window,
// and items of that type stay windowless.
#include <functional>
#include <memory>

#include "platform/window.h"

namespace toolkit {

struct WindowFactory {
  // Constructs and creates the window as a child of `parent` with the pool's
  // rectangle and `controlId`; null when it cannot.
  std::function<std::unique_ptr<platform::Window>(platform::Window* parent, int controlId)> make;
  // The window is made anew (same control id) every time it is handed out
  // again, instead of being reused (list windows).
  bool remakeOnReuse = false;
};

// Where pooled windows are made and wait: off screen, 110 x 110.
inline constexpr platform::RECT kPoolWindowRect{-100, -100, 10, 10};

// The factory of a window class that is constructed with `args` and
// created with its own Create (style 0, the pool's place, the parent and
// the control id); null when the creation fails.
template <class W, class... Args>
WindowFactory PoolWindowFactory(bool remakeOnReuse, Args... args) {
  WindowFactory factory;
  factory.make = [=](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto window = std::make_unique<W>(args...);
    if (!window->Create(0, kPoolWindowRect, parent, id)) return nullptr;
    return window;
  };
  factory.remakeOnReuse = remakeOnReuse;
  return factory;
}

void SetWindowFactory(int type, WindowFactory factory);
// Null when the type has no factory.
const WindowFactory* FindWindowFactory(int type);
// Empties the table (tests).
void ClearWindowFactories();

// The toolkit's own types: 0 button, 6 image scroll bar, 10 progress bar,
// 11 radio group, 12 plain scroll bar, 14 tab window.
void RegisterToolkitWindows();

}  // namespace toolkit
