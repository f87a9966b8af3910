/*
 * Hooks the text view into the window factory table as a maker run per request, then registers the
 * message pane.
 */
#include "view/viewwindows.h"

#include <memory>

#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/windowfactory.h"
#include "view/kxview.h"
#include "view/messagetextpane.h"

namespace view {

void RegisterViewWindows() {
  toolkit::WindowFactory factory;
  factory.make = [](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto view = std::make_unique<KxView>();
    // When creation fails, the half-made view is destroyed here and the caller gets null.
    if (!view->Create(toolkit::kPoolWindowRect, parent, id)) return nullptr;
    return view;
  };
  toolkit::SetWindowFactory(toolkit::kTypeView, std::move(factory));
  RegisterMessageTextPane();
}

}  // namespace view
