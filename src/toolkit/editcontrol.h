#pragma once
// What an edit item asks of its window (the single-line edit of the edit
// layer, type 2) while it is attached. The window takes the item's
// configuration on WM_ITEM_ATTACH and writes the text and the history
// index back (KxTabEdit::StoreText, StoreHistoryIndex) on WM_ITEM_DETACH.
#include <string>
#include <vector>

#include "foundation/language.h"

class KxSuperCollect;

namespace toolkit {

class EditControl {
 public:
  virtual ~EditControl() = default;
  // The text in the glyphs of `language`.
  virtual std::string GetTextAs(foundation::Language language) = 0;
  // Which bytes of the text in the edit's own glyphs, in reading order, are
  // Latin letters the glyphs cannot tell (one flag a byte, or none).
  virtual std::vector<bool> LatinLetters() { return {}; }
  virtual int GetInt() = 0;
  virtual int SetText(const char* text) = 0;
  virtual void SetInt(int n) = 0;
  virtual int GetHistoryIndex() = 0;
  virtual void SelectHistoryItem(int n) = 0;
  // Mode 0 in-memory history, 2 kept in the profile under `section`, 3 the
  // caller's list; the window makes its own list when none is given.
  virtual void SetHistory(int mode, KxSuperCollect* list, const char* section) = 0;
  virtual void AddToHistory() = 0;
  virtual int ReplaceSel(const char* text, bool select) = 0;
  virtual void SendKey(int key) = 0;
  virtual void SetMode(int n) = 0;
  // The input mode its item gave it: 0 to 2 text (1 and 2 kept reversed,
  // right to left), 3 number entry.
  virtual int GetDirection() = 0;
  // The edit's text engine has the keyboard focus.
  virtual bool HasFocus() = 0;
  // A number edit's numbers are 1-based row positions (a list that follows
  // the edit goes to the row); so they are unless the edit says otherwise.
  virtual bool IsPositionNumber() { return true; }
};

}  // namespace toolkit
