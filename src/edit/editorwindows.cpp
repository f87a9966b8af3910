#include "edit/editorwindows.h"

#include <memory>

#include "edit/kxeditwin.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/kxwindowfactory.h"

namespace edit {

void RegisterEditorWindows() {
  KxWindowFactory factory;
  factory.make = [](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto window = std::make_unique<KxEditWin>();
    if (!window->Create(0, kPoolWindowRect, parent, id)) return nullptr;
    return window;
  };
  KxSetWindowFactory(kTypeEditWin, factory);
  KxSetWindowFactory(kTypeEditor, factory);
}

}  // namespace edit
