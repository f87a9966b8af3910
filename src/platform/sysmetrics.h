/*
 * Declares the index numbers that select a metric or a colour, and the functions that look them
 * up. The numbers are the Win32 ones and have gaps; an index the lookup doesn't handle yields 0 or
 * black instead of an error. SM_ and COLOR_ numbers overlap, so an index means something only to
 * the function it is passed to.
 */
#pragma once
// System metrics and colours of a classic desktop, and the beep counter.
#include "platform/brush.h"
#include "platform/colorref.h"

namespace platform {

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
// Two names for one index, so both always give the same colour and can't both be cases of one
// switch.
constexpr int COLOR_3DFACE = 15;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_3DHILIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);
Brush GetSysColorBrush(int index);
int GetDoubleClickTime();
int GetCaretBlinkTime();

constexpr unsigned MB_OK = 0;
constexpr unsigned MB_ICONHAND = 0x10;
// Contains the bit of MB_ICONHAND (0x30 is 0x20 + 0x10), so compare the icon bits as a whole
// instead of testing for 0x10.
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
// Counts beeps instead of sounding them; tests read the count.
bool MessageBeep(unsigned type);
// The count runs from program start and has no reset here, so compare the values before and after
// an action.
int BeepCount();

}  // namespace platform
