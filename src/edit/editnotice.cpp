/*
 * Helpers that stand between a text engine and the control around it: they translate the engine's
 * events, adapt keys to right-to-left text, convert text between glyph sets, hand on the focus and
 * draw the frame. They keep no state of their own.
 */
#include "edit/editnotice.h"

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "edit/kxsuperedit.h"
#include "foundation/kxdraw.h"
#include "foundation/kximage.h"
#include "platform/keys.h"

namespace edit {

std::string InLanguage(std::string text, foundation::Language own, foundation::Language wanted) {
  // Text already in the wanted glyph set returns unchanged, without a pass through the converter.
  if (wanted == own) return text;
  return KxConverter::Program().Convert(
      text, wanted == foundation::Language::Arabic ? foundation::kCodeDisplay : foundation::kCodeQueryFold, 1);
}

int EditEventOf(int engineEvent) {
  switch (engineEvent) {
    case KxSuperEdit::kLeftDown:
      return 4;
    case KxSuperEdit::kLeftUp:
      return 8;
    case KxSuperEdit::kRightDown:
      return 16;
    case KxSuperEdit::kChanged:
    case KxSuperEdit::kFocus:
    case KxSuperEdit::kFocusLost:
      return engineEvent;
    default:
      return 0;
  }
}

void SwapHomeAndEnd(platform::MSG& msg, int inputMode) {
  if (inputMode != KxSuperEdit::kRightToLeft && inputMode != KxSuperEdit::kTypedLtr) return;
  // The second test must stay an else: two separate tests would turn End into Home and straight
  // back into End.
  if (msg.wParam == platform::VK_END)
    msg.wParam = platform::VK_HOME;
  else if (msg.wParam == platform::VK_HOME)
    msg.wParam = platform::VK_END;
}

void PassFocus(KxSuperEdit& engine, bool selectAll) {
  if (!engine.IsAlive()) return;
  engine.SetFocus();
  if (selectAll) engine.SetSel(0xFFFF0000u, false);
}

void DrawFrame(platform::DC* dc, platform::RECT client, int style, KxImage* image) {
  // An image replaces the frame whatever the style; without one, a style other than 1 or 2 draws
  // nothing.
  if (image)
    image->Draw(dc, 0, 0);
  else if (style == 1)
    KxDrawFrame(dc, client, foundation::kBlack, foundation::kBlack);
  else if (style == 2)
    KxDrawSunkenEdge(dc, client);
}

}  // namespace edit
