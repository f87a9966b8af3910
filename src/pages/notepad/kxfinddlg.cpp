/*
 * Builds the find dialog's page from an edit, its two bars and two buttons, and turns buttons and
 * keys into an end code. The text starts from the profile and goes back there when the dialog is
 * destroyed. In between only TakeText changes it, so a cancelled run keeps the text taken before.
 * The caller reads it after the run, while the dialog still exists.
 */
#include "pages/notepad/kxfinddlg.h"

#include <cstring>

#include "edit/kxtabeditwin.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "toolkit/kxitembank.h"
#include "platform/profile.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

constexpr const char* kSection = "FindDialog";
constexpr const char* kKey = "EditBuf";
constexpr int kTipFind = 172, kTipCancel = 178;
const KxColor kCream(255, 252, 226), kInk(0, 20, 183);

}  // namespace

KxFindDlg::KxFindDlg(KxItemBank& bank, Window* parent) : NoteDialog(bank, parent, "find_dialog", "TabFindMain") {
  // A stored text too long for the dialog is outside input: start empty.
  text_.glyphs = AppProfile().GetString(kSection, kKey, "");
  // A text of 199 bytes is kept; one of 200 is dropped whole, not cut.
  if (text_.glyphs.size() > static_cast<std::size_t>(kMaxStored)) text_.glyphs.clear();
  // The edit wants its two bars; they lie outside the dialog.
  auto* vbar = new KxTabScrollBar(&Bank(), "VScroll", -100, -100, -200, -200, 13, nullptr, nullptr, false, 0, 100, 10,
                                  0, nullptr);
  auto* hbar = new KxTabScrollBar(&Bank(), "HScroll", -100, -100, -200, -200, 13, nullptr, nullptr, false, 0, 100, 10,
                                  0, nullptr);
  const RECT r = Place("find.edit");
  edit_ = new KxTabEditWin(&Bank(), r.left, r.top, r.right, r.bottom, "FindEdit", vbar, hbar, 0, true, false, 0, kCream,
                           kInk);
  edit_->SetFont(71);
  edit_->SetDragCursor(147);
  edit_->AddInform(this, 304);
  edit_->KeepLetters();
  Page()->AddItem(edit_);
  Page()->AddItem(vbar);
  Page()->AddItem(hbar);
  AddButton("find", kFindCommand, 0, kTipFind);
  AddButton("cancel", kCancelCommand, 0, kTipCancel);
}

KxFindDlg::~KxFindDlg() { AppProfile().WriteString(kSection, kKey, text_.glyphs); }

// The result counts the NUL: "abc" gives 4. With a size of 3 the buffer is left untouched and 4
// still comes back, so a caller must compare the result with its size. An empty text gives 0 and
// writes no NUL.
int KxFindDlg::GetFindText(char* buffer, int size) const {
  const std::string& text = text_.glyphs;
  if (text.empty()) return 0;
  const int n = static_cast<int>(text.size());
  if (buffer && size >= n + 1) std::memcpy(buffer, text.c_str(), static_cast<std::size_t>(n) + 1);
  return n + 1;
}

void KxFindDlg::FocusFirst() { edit_->SetFocus(true); }

// The text is copied before the dialog ends, so it is ready for whoever sees kFind.
void KxFindDlg::TakeText() {
  text_ = edit_->GetLetteredText();
  EndDialog(kFind);
}

void KxFindDlg::OnButton(int event, int command) {
  if (event != kButtonClick) return;
  if (command == kCancelCommand) EndDialog(IDCANCEL);
  if (command == kFindCommand) TakeText();
}

bool KxFindDlg::OnKey(unsigned key) {
  switch (key) {
    case VK_TAB:
      Tab()->MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0, true);
      return true;
    case VK_ESCAPE:
      EndDialog(0);
      return true;
    case 'F':
      // Without this test a typed F would start the search; false leaves the key unhandled here.
      if (!pages::CtrlOnly()) return false;
      TakeText();
      return true;
    default:
      return false;
  }
}
