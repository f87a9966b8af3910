/*
 * Maps a key number to a virtual key by arithmetic where both sides run in step, and by a switch
 * for the rest. The result depends on the number alone, so Num Lock and Shift don't change it.
 */
#include "platform/sdl/sdlkeys.h"

#include "platform/keys.h"

namespace platform {

int VirtualKeyFromScancode(int sc) {
  // Letters are their capital ASCII codes: 4 gives 'A', 29 gives 'A' + 25, 'Z'.
  if (sc >= 4 && sc <= 29) return 'A' + (sc - 4);
  if (sc >= 30 && sc <= 38) return '1' + (sc - 30);
  // Zero follows nine here but precedes '1' in ASCII, so the offset above can't cover it.
  if (sc == 39) return '0';
  if (sc >= 58 && sc <= 69) return VK_F1 + (sc - 58);
  // 89 gives keypad 1 and 97 keypad 9; keypad 0 comes after them, at 98 in the switch.
  if (sc >= 89 && sc <= 97) return VK_NUMPAD0 + 1 + (sc - 89);
  switch (sc) {
    case 40:
      return VK_RETURN;
    case 41:
      return VK_ESCAPE;
    case 42:
      return VK_BACK;
    case 43:
      return VK_TAB;
    case 44:
      return VK_SPACE;
    case 45:
      return VK_OEM_MINUS;
    case 46:
      return VK_OEM_PLUS;
    case 47:
      return VK_OEM_4;
    case 48:
      return VK_OEM_6;
    case 49:
    case 50:
      return VK_OEM_5;
    case 51:
      return VK_OEM_1;
    case 52:
      return VK_OEM_7;
    case 53:
      return VK_OEM_3;
    case 54:
      return VK_OEM_COMMA;
    case 55:
      return VK_OEM_PERIOD;
    case 56:
      return VK_OEM_2;
    case 57:
      return VK_CAPITAL;
    case 72:
      return VK_PAUSE;
    case 73:
      return VK_INSERT;
    case 74:
      return VK_HOME;
    case 75:
      return VK_PRIOR;
    case 76:
      return VK_DELETE;
    case 77:
      return VK_END;
    case 78:
      return VK_NEXT;
    case 79:
      return VK_RIGHT;
    case 80:
      return VK_LEFT;
    case 81:
      return VK_DOWN;
    case 82:
      return VK_UP;
    case 83:
      return VK_NUMLOCK;
    case 84:
      return VK_DIVIDE;
    case 85:
      return VK_MULTIPLY;
    case 86:
      return VK_SUBTRACT;
    case 87:
      return VK_ADD;
    case 88:
      // Same result as 40: callers can't tell the two Enter keys apart.
      return VK_RETURN;
    case 98:
      return VK_NUMPAD0;
    case 99:
      return VK_DECIMAL;
    // Left and right modifiers share one side-neutral key.
    case 224:
    case 228:
      return VK_CONTROL;
    case 225:
    case 229:
      return VK_SHIFT;
    case 226:
    case 230:
      return VK_MENU;
    // Gaps such as 70, 71 and 227 end here, as do negative numbers.
    default:
      return 0;
  }
}

}  // namespace platform
