#pragma once
// The notepad's replace dialog: a text to find and its replacement, and
// Find, Replace and Replace All on the notepad's editor while the dialog
// stays open, as often as the user likes; only Cancel and Esc close it.
// The two edits keep their texts under their item names ("FindEdit", as
// the find dialog's, and "ReplaceEdit"), and while they are up the letters
// each was typed or pasted with: a kaf typed with Shift+Z finds the Arabic
// kaf, in whatever form the notes hold it.
#include "edit/editor/sharedletters.h"
#include "pages/notepad/notedialog.h"

class KxTabEditWin;
class KxTabEditor;

class KxReplaceDlg : public pages::NoteDialog {
 public:
  enum Command : int { kCancelCommand = 1, kReplaceAllCommand = 2, kReplaceCommand = 3, kFindCommand = 4 };

  KxReplaceDlg(KxTabEditor& editor, KxItemBank& bank, platform::Window* parent);
  ~KxReplaceDlg() override;

  KxTabEditWin* FindEdit() const { return find_; }
  KxTabEditWin* ReplaceEdit() const { return replace_; }
  // What the last Replace All did: the count, or -1 when it was refused.
  int LastReplaceAll() const { return lastReplaceAll_; }
  // Runs a command as its button's release does.
  void Command(int command) { OnButton(2, command); }

  bool OnInitDialog() override;

 protected:
  void OnButton(int event, int command) override;
  bool OnKey(unsigned key) override;
  void FocusFirst() override;

 private:
  KxTabEditor& editor_;
  KxTabEditWin* find_ = nullptr;
  KxTabEditWin* replace_ = nullptr;
  int lastReplaceAll_ = 0;
};

namespace pages {

// The notepad's search from the caret: a match is selected; without one,
// the question whether to go on from the beginning when the caret is not
// at the start, and "The search item was not found." when nothing is.
// Whether a match was found.
bool FindInNotes(KxTabEditor& editor, const edit::LetteredText& text);

}  // namespace pages
