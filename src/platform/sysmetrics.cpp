/*
 * Answers queries about screen measurements, colours and input timing with fixed values, except
 * for the screen's size, which is read from Screen on each call. Colours and brushes share one
 * table, since a brush is built from the colour lookup. Beeps only raise a counter private to this
 * code, which callers read back through BeepCount.
 */
#include "platform/sysmetrics.h"

#include "platform/screen.h"

namespace platform {

namespace {
int g_beeps = 0;
}

int GetSystemMetrics(int index) {
  SIZE screen = Screen::Get().Size();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return screen.cx;
    case SM_CYSCREEN:
      return screen.cy;
    // Leaves room for one caption of 18 pixels, so it must change together with SM_CYCAPTION: a
    // screen 600 high gives 582.
    case SM_CYFULLSCREEN:
      return screen.cy - 18;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 16;
    case SM_CYCAPTION:
      return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    // An unknown index gives 0, which a caller can't tell from a real measurement of zero.
    default:
      return 0;
  }
}

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR:
      return RGB(192, 192, 192);
    case COLOR_BACKGROUND:
      return RGB(0, 128, 128);
    case COLOR_ACTIVECAPTION:
      return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION:
      return RGB(128, 128, 128);
    // COLOR_BTNFACE has the same value as COLOR_3DFACE and is answered here; a case of its own
    // would be a duplicate and not compile.
    case COLOR_MENU:
    case COLOR_3DFACE:
    case COLOR_3DLIGHT:
      return RGB(192, 192, 192);
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_3DDKSHADOW:
    case COLOR_INFOTEXT:
      return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_3DHILIGHT:
      return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
      return RGB(0, 0, 128);
    case COLOR_3DSHADOW:
    case COLOR_GRAYTEXT:
      return RGB(128, 128, 128);
    case COLOR_INFOBK:
      return RGB(255, 255, 225);
    // Unknown indexes come out black, the same as the text colours.
    default:
      return RGB(0, 0, 0);
  }
}

Brush GetSysColorBrush(int index) { return Brush::Solid(GetSysColor(index)); }
int GetDoubleClickTime() { return 500; }
int GetCaretBlinkTime() { return 530; }

// The beep type is ignored and the call always reports success.
bool MessageBeep(unsigned) {
  ++g_beeps;
  return true;
}
int BeepCount() { return g_beeps; }

}  // namespace platform
