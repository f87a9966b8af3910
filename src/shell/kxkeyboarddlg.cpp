#include "shell/kxkeyboarddlg.h"

#include "controls/kxtabkeypad.h"
#include "foundation/kxsuperlist.h"
#include "foundation/kxstaticcollect.h"
#include "platform/keys.h"
#include "shell/kxtavelutil.h"
#include "toolkit/kxtabedit.h"

// The captions are screen glyphs of the layout, drawn in the face the
// options' keyboard picture shows them in (KxTavelUtil::kKeyLabelFont): the
// keyboard face 83 has no height, so the pad would set its captions half a
// key low.
KxKeyboardDlg::KxKeyboardDlg(platform::Window* parent, KxItemBank& bank, int layout, KxTabEdit* target,
                             const skins::Skin::DataFileName& files)
    : OnScreenKeyboard(bank, parent, KxTavelUtil::GetKeyLabels(layout), KxTavelUtil::kKeyLabelFont,
                       foundation::Language::Persian, false, files),
      target_(target) {}

KxKeyboardDlg::~KxKeyboardDlg() = default;

void KxKeyboardDlg::Send(int code) {
  if (target_) target_->SendKey(code);
}

void KxKeyboardDlg::OnKeyPad(int event) {
  if (event != kKeyClicked) return;
  const int key = Pad()->GetLastKey();
  switch (key) {
    case kBackspace:
      Send('\b');
      break;
    case kDelete:
      Send(kNoChar | platform::VK_DELETE);
      break;
    case kEnter:
      EndDialog(platform::IDOK);
      break;
    case kClose:
    case kCloseRight:
      EndDialog(platform::IDCANCEL);
      break;
    default:
      if (const int c = TypedChar(key, ShiftDown())) Send(c);
      break;
  }
}

namespace shell {

int RunKeyboard(platform::Window* parent, KxItemBank& bank, int layout, KxTabItem* target) {
  auto* edit = dynamic_cast<KxTabEdit*>(target);
  if (!edit) return -1;
  KxKeyboardDlg keyboard(parent, bank, layout, edit);
  return keyboard.Run();
}

}  // namespace shell
