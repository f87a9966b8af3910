#pragma once
// Registered window classes: the class styles (double clicks are made only
// for CS_DBLCLKS classes), the background brush used by WM_ERASEBKGND and
// the cursor WM_SETCURSOR shows by default.
#include <optional>
#include <string>
#include <string_view>

#include "platform/brush.h"
#include "platform/cursor.h"
#include "platform/styles.h"

namespace platform {

struct WindowClass {
  std::string name;
  DWORD style = 0;
  Brush background;  // null: WM_ERASEBKGND leaves the background alone
  HCURSOR cursor = IDC_ARROW;
};

// Registers or replaces a class. Names are compared without case.
void RegisterClass(const WindowClass& wc);
// The class of that name; an unknown name gives the plain default class.
const WindowClass& FindClass(std::string_view name);

// Names of the built-in classes.
inline constexpr const char* kDefaultClass = "Window";
inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kStaticClass = "STATIC";
inline constexpr const char* kListBoxClass = "LISTBOX";

}  // namespace platform
