#include "controls/filedlg/fileicons.h"

#include "controls/filedlg/kxshellext.h"
#include "platform/brush.h"
#include "platform/pen.h"

namespace {

using platform::RGB;

void Box(platform::DC* dc, int l, int t, int r, int b, platform::COLORREF fill, platform::COLORREF line) {
  dc->FillSolidRect({l, t, r, b}, fill);
  dc->FrameRect({l, t, r, b}, platform::Brush::Solid(line));
}

void Folder(platform::DC* dc, int x, int y, bool open) {
  const auto line = RGB(120, 90, 10);
  Box(dc, x + 1, y + 3, x + 7, y + 6, RGB(230, 190, 80), line);
  Box(dc, x + 1, y + 5, x + 15, y + 14, RGB(245, 210, 100), line);
  if (open) Box(dc, x + 3, y + 8, x + 16, y + 14, RGB(252, 230, 150), line);
}

void Page(platform::DC* dc, int x, int y, bool lines) {
  Box(dc, x + 3, y + 1, x + 13, y + 15, RGB(255, 255, 255), RGB(90, 90, 90));
  if (!lines) return;
  for (int row = 4; row <= 11; row += 2) dc->FillSolidRect({x + 5, y + row, x + 11, y + row + 1}, RGB(0, 20, 183));
}

}  // namespace

void DrawFileIcon(platform::DC* dc, int x, int y, int icon) {
  switch (icon) {
    case kIconFolder:
      Folder(dc, x, y, false);
      break;
    case kIconOpenFolder:
      Folder(dc, x, y, true);
      break;
    case kIconFile:
      Page(dc, x, y, false);
      break;
    case kIconDocument:
      Page(dc, x, y, true);
      break;
    case kIconDrive:
      Box(dc, x + 1, y + 5, x + 15, y + 12, RGB(200, 200, 190), RGB(70, 70, 70));
      dc->FillSolidRect({x + 11, y + 8, x + 13, y + 10}, RGB(0, 160, 40));
      break;
    case kIconHome:
      Box(dc, x + 3, y + 7, x + 13, y + 15, RGB(242, 238, 206), RGB(82, 78, 17));
      for (int i = 0; i < 6; ++i)
        dc->FillSolidRect({x + 8 - i - 1, y + 2 + i, x + 8 + i + 1, y + 3 + i}, RGB(170, 40, 30));
      dc->FillSolidRect({x + 7, y + 10, x + 10, y + 15}, RGB(120, 90, 10));
      break;
    case kIconDesktop:
      Box(dc, x + 1, y + 2, x + 15, y + 12, RGB(60, 110, 180), RGB(40, 40, 40));
      dc->FillSolidRect({x + 6, y + 12, x + 10, y + 15}, RGB(90, 90, 90));
      break;
    case kIconComputer:
      Box(dc, x + 2, y + 1, x + 14, y + 10, RGB(190, 200, 210), RGB(40, 40, 40));
      dc->FillSolidRect({x + 4, y + 3, x + 12, y + 8}, RGB(40, 90, 160));
      Box(dc, x + 1, y + 11, x + 15, y + 15, RGB(200, 200, 190), RGB(40, 40, 40));
      break;
    default:
      break;
  }
}
