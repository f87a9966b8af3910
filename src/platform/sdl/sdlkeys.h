#pragma once
// Physical keys (USB usage ids, which SDL's scancodes are) to the virtual
// keys of a US keyboard: the program maps Persian and Arabic keys itself,
// so the desktop's own layout never decides what a key is.
namespace platform {

// 0 for keys the program has no virtual key for.
int VirtualKeyFromScancode(int scancode);

}  // namespace platform
