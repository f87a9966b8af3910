/*
 * Lets the user search and replace in an editor from two edit fields, staying open between
 * commands. Button releases and keys meet in OnButton: OnKey turns its shortcuts into commands and
 * sends them there through Command. OnButton reads both fields afresh for each command, so there
 * is no search state to keep in step; only the result of the last Replace All is stored. Find and
 * Replace end in FindInNotes, which works on the editor alone and needs no dialog.
 */
#include "pages/notepad/kxreplacedlg.h"

#include <string>

#include "edit/kxtabeditor.h"
#include "edit/kxtabeditwin.h"
#include "platform/focus.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "toolkit/kxitembank.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

constexpr int kTipFind = 172, kTipReplace = 174, kTipReplaceAll = 175, kTipCancel = 178;
constexpr int kAskWrap = 184, kNotFound = 185;
const KxColor kCream(255, 252, 226), kInk(0, 20, 183);

// Without the program's util nothing is shown and the answer is IDCANCEL, so a yes/no question
// counts as declined.
int Message(int entry, int set) {
  KxTavelUtil* util = shell::Program::Get().util;
  return util ? util->Message(entry, set) : IDCANCEL;
}

KxTabEditWin* MakeEdit(KxItemBank& bank, const char* name, const RECT& r, KxTabScrollBar* vbar, KxTabScrollBar* hbar,
                       Window* listener) {
  auto* edit =
      new KxTabEditWin(&bank, r.left, r.top, r.right, r.bottom, name, vbar, hbar, 0, true, false, 0, kCream, kInk);
  edit->SetFont(71);
  edit->SetDragCursor(147);
  edit->AddInform(listener, 304);
  edit->KeepLetters();
  return edit;
}

}  // namespace

namespace pages {

bool FindInNotes(KxTabEditor& editor, const edit::LetteredText& text) {
  if (editor.Find(text, false)) return true;
  int column = 1, line = 1;
  editor.GetCaretPos(column, line);
  if (column > 1 || line > 1) {
    if (Message(kAskWrap, KxMessageBox::kYesNo) != IDYES) return false;
    if (editor.Find(text, true)) return true;
  }
  Message(kNotFound, KxMessageBox::kOk);
  return false;
}

}  // namespace pages

KxReplaceDlg::KxReplaceDlg(KxTabEditor& editor, KxItemBank& bank, Window* parent)
    : NoteDialog(bank, parent, "replace_dialog", "Replace"), editor_(editor) {
  // The edits take their scroll bars as constructor arguments, so the bars come first. One pair
  // serves both edits and lies at negative coordinates, out of sight.
  auto* vbar = new KxTabScrollBar(&Bank(), "VScroll", -100, -100, -200, -200, 13, nullptr, nullptr, false, 0, 100, 10,
                                  0, nullptr);
  auto* hbar = new KxTabScrollBar(&Bank(), "HScroll", -100, -100, -200, -200, 13, nullptr, nullptr, false, 0, 100, 10,
                                  0, nullptr);
  find_ = MakeEdit(Bank(), "FindEdit", Place("find.edit"), vbar, hbar, this);
  replace_ = MakeEdit(Bank(), "ReplaceEdit", Place("replace.edit"), vbar, hbar, this);
  Page()->AddItem(find_);
  Page()->AddItem(replace_);
  Page()->AddItem(vbar);
  Page()->AddItem(hbar);
  AddButton("find", kFindCommand, 0, kTipFind);
  AddButton("replace", kReplaceCommand, 0, kTipReplace);
  AddButton("replaceall", kReplaceAllCommand, 0, kTipReplaceAll);
  AddButton("cancel", kCancelCommand, 0, kTipCancel);
}

KxReplaceDlg::~KxReplaceDlg() = default;

bool KxReplaceDlg::OnInitDialog() {
  const bool r = NoteDialog::OnInitDialog();
  // Matches found while the dialog is open are not left under it.
  if (Window* window = editor_.GetWindow()) {
    // The avoid rectangle is relative to the editor's window, hence the subtraction: a dialog at
    // (300, 200) over a window at (100, 50) gives a left of 200 and a top of 150.
    const RECT mine = GetWindowRect(), its = window->GetWindowRect();
    editor_.SetAvoidRect(mine.left - its.left, mine.top - its.top, mine.right - its.left, mine.bottom - its.top);
  }
  return r;
}

void KxReplaceDlg::FocusFirst() { find_->SetFocus(true); }

void KxReplaceDlg::OnButton(int event, int command) {
  if (event != kButtonClick) return;
  if (command == kCancelCommand) {
    EndDialog(IDCANCEL);
    return;
  }
  const edit::LetteredText find = find_->GetLetteredText(), with = replace_->GetLetteredText();
  switch (command) {
    case kReplaceAllCommand: {
      // An empty search text never reaches the editor; it counts as 0 and is reported as not
      // found, whereas Find and Replace return silently on it.
      lastReplaceAll_ = find.glyphs.empty() ? 0 : editor_.ReplaceAll(find, with);
      // A refusal is not a text that was not found: nothing was replaced
      // because the notes have no room for the replacements.
      if (lastReplaceAll_ < 0)
        Message(shell::text::kNoRoomToReplace, KxMessageBox::kOk);
      else if (lastReplaceAll_ == 0)
        Message(kNotFound, KxMessageBox::kOk);
      break;
    }
    case kReplaceCommand:
      if (find.glyphs.empty() || with.glyphs.empty()) return;
      editor_.Replace(find, with);
      // Goes on to the next match, so repeated Replace commands walk through the notes.
      pages::FindInNotes(editor_, find);
      break;
    case kFindCommand:
      if (find.glyphs.empty()) return;
      pages::FindInNotes(editor_, find);
      break;
    default:
      break;
  }
}

// True means the key is used up here, false leaves it to others. Tab, Enter and Esc count only
// without Shift, Ctrl or Alt.
bool KxReplaceDlg::OnKey(unsigned key) {
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0, ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0,
             alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  const bool plain = !shift && !ctrl && !alt;
  switch (key) {
    case VK_TAB:
      if (!plain) return false;
      Tab()->MoveFocus(true, true);
      return true;
    case VK_RETURN:
      if (!plain) return false;
      // Enter in the find field moves on to the next item, in the replace field it runs Replace,
      // and elsewhere it is swallowed.
      if (find_->HasFocus())
        Tab()->MoveFocus(true, true);
      else if (replace_->HasFocus())
        Command(kReplaceCommand);
      return true;
    case VK_ESCAPE:
      if (!plain) return false;
      EndDialog(IDCANCEL);
      return true;
    case 'F':
    case 'L':
    case 'R':
      if (!pages::CtrlOnly()) return false;
      Command(key == 'F' ? kFindCommand : key == 'L' ? kReplaceAllCommand : kReplaceCommand);
      return true;
    default:
      return false;
  }
}
