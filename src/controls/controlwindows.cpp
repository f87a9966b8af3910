/*
 * Fills the toolkit's table with one window factory per control type, each creating its window
 * under a given parent and id.
 */
#include "controls/controlwindows.h"

#include <memory>

#include "controls/charts/kxchart.h"
#include "controls/kxhypertext.h"
#include "controls/kxkeypad.h"
#include "controls/kxlistbox.h"
#include "controls/kxtree.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/windowfactory.h"

namespace {

template <class W>
toolkit::WindowFactory Factory(bool remake = false) {
  toolkit::WindowFactory factory;
  factory.make = [](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto window = std::make_unique<W>();
    // When Create fails, the unique_ptr deletes the object and the caller gets null instead of a
    // half-made window.
    if (!window->Create(0, toolkit::kPoolWindowRect, parent, id)) return nullptr;
    return window;
  };
  factory.remakeOnReuse = remake;
  return factory;
}

}  // namespace

void controls::RegisterControlWindows() {
  // The hypertext view's Create takes no style argument, so it cannot use the template above.
  toolkit::WindowFactory hyperText;
  hyperText.make = [](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto view = std::make_unique<KxHyperText>();
    if (!view->Create(toolkit::kPoolWindowRect, parent, id)) return nullptr;
    return view;
  };
  toolkit::SetWindowFactory(toolkit::kTypeHyperText, std::move(hyperText));
  toolkit::SetWindowFactory(toolkit::kTypeChart, Factory<KxChart>());
  toolkit::SetWindowFactory(toolkit::kTypeKeyPad, Factory<KxKeyPad>());
  // The true sets remakeOnReuse, which the other entries leave false.
  toolkit::SetWindowFactory(toolkit::kTypeListBox, Factory<KxListBox>(true));
  toolkit::SetWindowFactory(toolkit::kTypeTree, Factory<KxTree>());
}
