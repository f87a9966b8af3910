#include "platform/windowclass.h"

#include <deque>

#include "platform/nocase.h"
#include "platform/sysmetrics.h"

namespace platform {

namespace {
// Windows keep a pointer to their class: a deque grows at its end without
// moving the classes already registered.
std::deque<WindowClass>& Classes() {
  static std::deque<WindowClass> classes = {
      {kDefaultClass, 0, Brush::Solid(GetSysColor(COLOR_WINDOW)), IDC_ARROW},
      {kDialogClass, 0, Brush::Solid(GetSysColor(COLOR_3DFACE)), IDC_ARROW},
      {kStaticClass, 0, Brush::Null(), IDC_ARROW},
      {kListBoxClass, CS_DBLCLKS, Brush::Solid(GetSysColor(COLOR_WINDOW)), IDC_ARROW},
  };
  return classes;
}
}  // namespace

void RegisterClass(const WindowClass& wc) {
  auto& classes = Classes();
  for (auto& c : classes)
    if (EqualsNoCase(c.name, wc.name)) {
      c = wc;
      return;
    }
  classes.push_back(wc);
}

const WindowClass& FindClass(std::string_view name) {
  for (const auto& c : Classes())
    if (EqualsNoCase(c.name, name)) return c;
  return Classes().front();
}

}  // namespace platform
