#pragma once
// The one caret of the thread: a solid or grey block owned by a window,
// shown when its hide count is zero, blinking on the platform clock. The
// screen draws it when it composites; it never touches window pixels.
#include <cstdint>
#include <optional>

#include "platform/messages.h"

namespace platform {

enum class CaretShape { Solid, Grey };

bool CreateCaret(HWND owner, CaretShape shape, int width, int height);
bool DestroyCaret();
bool ShowCaret(HWND owner);
bool HideCaret(HWND owner);
bool SetCaretPos(int x, int y);
bool GetCaretPos(POINT* p);

struct CaretState {
  HWND owner = nullptr;
  CaretShape shape = CaretShape::Solid;
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideCount = 1;
};
const CaretState& GetCaretState();
// Whether the caret is drawn now (exists, shown, in the on half of a blink).
bool CaretBlinkOn();
// When the shown caret next blinks on or off; nullopt without a shown caret.
std::optional<std::uint32_t> NextCaretBlink();
void DestroyCaretOf(HWND owner);

}  // namespace platform
