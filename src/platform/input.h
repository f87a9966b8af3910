#pragma once
// Injected mouse and keyboard input. Input is queued raw and given its
// target when the loop takes it: the capture window, else the window
// under the pointer (mouse), or the focus (keys). The wheel goes to the
// window under the pointer (its screen point in lParam), or to the focus
// when the pointer is over no enabled window of the program.
#include <optional>

#include "platform/messages.h"

namespace platform {

void InjectMouseMove(POINT screen);
// `message` is a button message: WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN ...
void InjectMouseButton(UINT message, POINT screen);
void InjectClick(POINT screen);
void InjectWheel(POINT screen, int delta);
void InjectKey(int vk, bool down);
void InjectKeyPress(int vk);
// The desktop gave the program the input focus or took it away (another
// application came to the front): every top-level window is posted
// WM_ACTIVATEAPP, wParam 1 when the program became active.
void InjectAppActivation(bool active);

// Internal to the loop: gives a raw input message its target, client
// coordinates and key flags; false drops it.
bool ResolveInput(MSG& msg);
// The character a key gives on a US layout under the current key state,
// or -1. Control with a letter gives the control codes 1 to 26.
int CharForKey(int vk);
// The same for a given key state.
int CharOfKey(int vk, bool shift, bool caps, bool ctrl);

// The key (and whether Shift goes with it) that types `ch` on a US layout,
// and typing it as injected input; none for a character no key types.
struct KeyStroke {
  int vk = 0;
  bool shift = false;
};
std::optional<KeyStroke> KeyForChar(int ch);
bool InjectChar(int ch);

}  // namespace platform
