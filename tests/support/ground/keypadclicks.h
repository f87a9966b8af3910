#pragma once
// Clicking the keys of a key pad as a user does: the pointer moved onto the
// key, the button pressed and released there.
#include <cstddef>

#include "controls/kxtabkeypad.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/messageloop.h"
#include "platform/window.h"

namespace ground {

// The window of type W that holds the focus (the focused window or one of
// its parents); null when none does.
template <class W>
W* FocusedWindowOf() {
  for (platform::Window* w = platform::GetFocus(); w; w = w->GetParent())
    if (auto* found = dynamic_cast<W*>(w)) return found;
  return nullptr;
}

// Presses and releases the mouse on key `key` of `pad`, `dy` pixels below
// the key's top (its middle when 0).
inline void ClickPadKey(KxTabKeyPad& pad, int key, int dy = 0) {
  using namespace platform;
  const RECT at = pad.GetWindow()->GetWindowRect();
  const RECT r = pad.PadKeys().keys[static_cast<std::size_t>(key)];
  const POINT p{at.left + (r.left + r.right) / 2, at.top + (dy ? r.top + dy : (r.top + r.bottom) / 2)};
  InjectMouseMove(p);
  PumpUntilIdle();
  InjectMouseButton(WM_LBUTTONDOWN, p);
  PumpUntilIdle();
  InjectMouseButton(WM_LBUTTONUP, p);
  PumpUntilIdle();
}

// Clicks key `key` of `pad` `times` times, `gapMs` milliseconds of the
// clock apart: under the double-click time, the second click of each pair
// comes as a double click.
inline void ClickPadKeyRepeatedly(KxTabKeyPad& pad, int key, int times, unsigned gapMs) {
  for (int i = 0; i < times; ++i) {
    if (i > 0) platform::AdvanceClock(gapMs);
    ClickPadKey(pad, key);
  }
}

}  // namespace ground
