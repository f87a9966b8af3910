// The toolkit's entries in the window factory table.
#include <memory>

#include "toolkit/kxbutton.h"
#include "toolkit/kximgscrollbar.h"
#include "toolkit/kxmap.h"
#include "toolkit/kxprogress.h"
#include "toolkit/kxradiobtn.h"
#include "toolkit/kxscrollbar.h"
#include "toolkit/kxtabwin.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/windowfactory.h"

namespace toolkit {

namespace {

// Constructs a window with `args`, creates it with style 0 at the pool's
// place, and hands it over; null when the creation fails.
template <class W, class... Args>
WindowFactory Factory(Args... args) {
  WindowFactory factory;
  factory.make = [=](platform::Window* parent, int id) -> std::unique_ptr<platform::Window> {
    auto window = std::make_unique<W>(args...);
    if (!window->Create(0, kPoolWindowRect, parent, id)) return nullptr;
    return window;
  };
  return factory;
}

}  // namespace

void RegisterToolkitWindows() {
  SetWindowFactory(kTypeButton, Factory<KxButton>());
  SetWindowFactory(kTypeImgScrollBar, Factory<KxImgScrollBar>(1, static_cast<KxImage*>(nullptr),
                                                              static_cast<KxImage*>(nullptr), false, 0, 100, 10));
  SetWindowFactory(kTypeMap, Factory<KxMap>());
  SetWindowFactory(kTypeProgress, Factory<KxProgress>());
  SetWindowFactory(kTypeRadioBtn, Factory<KxRadioBtn>());
  SetWindowFactory(kTypeScrollBar, Factory<KxScrollBar>(0, 100, 10));
  SetWindowFactory(kTypeTabWin, Factory<KxTabWin>());
}

}  // namespace toolkit
