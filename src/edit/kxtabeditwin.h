#pragma once
// The self-contained editor item (window type 3): the annotation texts and
// the find and replace boxes. Its text and settings live in the profile
// under the item's name between two showings of its page and across runs,
// and it takes text while it has no window (pending text, inserted at the
// caret when the window comes).
#include <string>

#include "edit/editoritem.h"
#include "edit/editor/notesfile.h"

class KxTabEditWin : public edit::EditorItem {
 public:
  // Events of its own.
  static constexpr int kRestoreFailed = 64;
  static constexpr int kMaxPending = 800000;
  static constexpr const char* kUntitled = "Untitled";

  KxTabEditWin(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
               KxTabScrollBar* vertical, KxTabScrollBar* horizontal, int frameStyle, bool singleLine, bool leftToRight,
               int id, KxColor background, KxColor text);
  ~KxTabEditWin() override;

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override;
  int GetType() const override { return toolkit::kTypeEditWin; }

  // With a window into the editor; without, appended to the pending text
  // (closed with CR LF).
  bool InsertText(const char* text, bool reverseLines);
  // Reset now: an empty "Untitled" text in the item (nonzero). Later: with
  // a window the window's new text, without one at the next window (0).
  int NewFile(bool resetNow);
  bool SetBufferScope(int n);
  // The find and replace boxes: what is typed or pasted into them keeps the
  // letters it was put in as (KxEditor::GetLetteredText), from the next text
  // the item takes on (its stored text, read back, goes by its glyphs).
  void KeepLetters() { keepsLetters_ = true; }

  const std::string& FileName() const { return fileName_; }
  const std::string& PendingText() const { return pending_; }
  bool IsResetPending() const { return pendingReset_; }
  int StoredBufLen() const { return bufLen_; }

 private:
  void ReadProfile();
  void WriteProfile() const;
  void RestoreText();
  bool TakeText(std::string text);
  void ResetText();

  // Origins for the text the item takes, where it keeps letters.
  void NewOrigins();

  bool pendingReset_ = false;
  bool keepsLetters_ = false;
  bool revers_ = false;
  int format_ = edit::kPlainFileType;
  int bufLen_ = 1;  // of the text while it is in the profile
  std::string pending_;
  std::string fileName_ = kUntitled;
};
