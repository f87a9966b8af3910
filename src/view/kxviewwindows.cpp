/*
 * Registers with the window factory a maker for text views; a view whose Create fails is destroyed
 * there and the caller gets null.
 */
#include "view/kxviewwindows.h"

#include <memory>

#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/kxwindowfactory.h"
#include "view/kxview.h"

void KxRegisterViewWindows() {
  KxWindowFactory factory;
  factory.make = [](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto view = std::make_unique<KxView>();
    if (!view->Create(kPoolWindowRect, parent, id)) return nullptr;
    return view;
  };
  KxSetWindowFactory(kTypeView, std::move(factory));
}
