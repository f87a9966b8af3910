/*
 * Registers one maker under two item types, so both get the same kind of window.
 */
#include "edit/editorwindows.h"

#include <memory>

#include "edit/kxeditwin.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/windowfactory.h"

namespace edit {

void RegisterEditorWindows() {
  toolkit::WindowFactory factory;
  factory.make = [](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto window = std::make_unique<KxEditWin>();
    // The unique_ptr frees a window whose creation failed, and the maker returns null.
    if (!window->Create(0, toolkit::kPoolWindowRect, parent, id)) return nullptr;
    return window;
  };
  toolkit::SetWindowFactory(toolkit::kTypeEditWin, factory);
  toolkit::SetWindowFactory(toolkit::kTypeEditor, factory);
}

}  // namespace edit
