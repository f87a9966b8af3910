#pragma once
// The Tab key in a control that wants every key: the parent moves the
// focus to the next control, or the previous one with Shift down.
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace controls {

inline void TabToNextControl(platform::Window* control) {
  const bool back = platform::GetKeyState(platform::VK_SHIFT) & 0x8000;
  if (platform::Window* parent = control->GetParent()) parent->PostMessage(platform::WM_NEXTDLGCTL, back ? 1 : 0, 0);
}

}  // namespace controls
