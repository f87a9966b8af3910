/*
 * Registers makers for the key pad, the list box and the tree, so that the toolkit can create
 * these controls by type.
 */
#include "controls/kxcontrolwindows.h"

#include <memory>

#include "controls/kxkeypad.h"
#include "controls/kxlistbox.h"
#include "controls/kxtree.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/kxwindowfactory.h"

namespace {

template <class W>
KxWindowFactory Factory(bool remake = false) {
  KxWindowFactory factory;
  factory.make = [](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto window = std::make_unique<W>();
    // A control whose window cannot be created is freed here and the caller gets null.
    if (!window->Create(0, kPoolWindowRect, parent, id)) return nullptr;
    return window;
  };
  factory.remakeOnReuse = remake;
  return factory;
}

}  // namespace

void KxRegisterControlWindows() {
  KxSetWindowFactory(kTypeKeyPad, Factory<KxKeyPad>());
  KxSetWindowFactory(kTypeListBox, Factory<KxListBox>(true));
  KxSetWindowFactory(kTypeTree, Factory<KxTree>());
}
