#include "controls/filedlg/fileicons.h"

#include "platform/rop.h"

void DrawFileIcon(platform::DC* dc, KxImage* icons, int x, int y, int icon) {
  if (!icons) return;
  const int frames = icons->GetFrameCount();
  if (icon < 0 || icon >= frames / 2) return;
  // The mask clears the icon's shape, the picture fills it.
  icons->SetFrame(frames / 2 + icon);
  icons->Draw(dc, x, y, 0, 0, 0, 0, platform::SRCAND);
  icons->SetFrame(icon);
  icons->Draw(dc, x, y, 0, 0, 0, 0, platform::SRCPAINT);
}
