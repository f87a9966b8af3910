#pragma once
// The notepad's find dialog: it only collects the text to find. The
// notepad runs it, and when it ends with kFind asks for the text and
// searches itself. The last text taken is kept in the profile
// ("FindDialog"/"EditBuf"); the edit keeps its own under "FindEdit",
// which the replace dialog's find edit shares.
#include <string>

#include "edit/editor/sharedletters.h"
#include "pages/notepad/notedialog.h"

class KxTabEditWin;

class KxFindDlg : public pages::NoteDialog {
 public:
  static constexpr int kFind = 11;  // the end code of Find and Ctrl+F
  static constexpr int kMaxStored = 199;
  enum Command : int { kCancelCommand = 1, kFindCommand = 2 };

  KxFindDlg(KxItemBank& bank, platform::Window* parent);
  ~KxFindDlg() override;

  // The length of the find text + 1, or 0 for an empty text; the text and
  // its NUL are copied into `buffer` only when `size` holds them.
  int GetFindText(char* buffer, int size) const;
  // The text taken with the letters it was typed with (a kaf typed with
  // Shift+Z is the Arabic kaf, whatever form it takes).
  const edit::LetteredText& Taken() const { return text_; }
  KxTabEditWin* Edit() const { return edit_; }

 protected:
  void OnButton(int event, int command) override;
  bool OnKey(unsigned key) override;
  void FocusFirst() override;

 private:
  void TakeText();

  edit::LetteredText text_;
  KxTabEditWin* edit_ = nullptr;
};
