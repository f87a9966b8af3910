#pragma once
// The window messages of the list layer's popups, beside the toolkit's
// own (toolkit/kxtoolkitmessages.h): wParam the event, lParam the sender.
#include "platform/messages.h"

// From the flat list box: 8 the current entry changed, 16 button down, 32
// button up (an entry was chosen).
constexpr platform::UINT WM_FLATBOX_NOTIFY = platform::WM_USER + 18;
// From the history drop-down: 8 an entry of its list became current.
constexpr platform::UINT WM_HISTORY_NOTIFY = platform::WM_USER + 29;
