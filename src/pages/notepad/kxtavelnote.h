#pragma once
// The notepad page (page 4 of the page host): the notes document in the
// notepad's editor item, the file's name above it (" *" once changed) and
// the caret's line and column below it; a row of tool buttons for new,
// open, save and save as through the file dialog in the notes file types,
// cut, copy, paste, select all, the typing language, the options (font,
// colours, word wrap), find, find next and replace; the keyboard, print,
// help and return along the foot.
//
// Nothing typed is thrown away unless the user said so: New and Open go on
// after "Yes" to "Save changes ?" only once the save succeeded, a failed
// save says so and keeps the text and its " *", a failed open leaves the
// notes as they were.
#include <memory>
#include <optional>
#include <string>

#include "edit/editor/notesfile.h"
#include "edit/editor/sharedletters.h"
#include "foundation/kxcolor.h"
#include "shell/hostpage.h"
#include "shell/notessave.h"
#include "skins/skin.h"

class KxBaseDlg;
class KxItemBank;
class KxTab;
class KxTabEditor;
class KxTabPage;
class KxTabScrollBar;
class KxTabStatic;
class KxTavelUtil;

namespace pages {

class ShellNotesDocument;

// The notes file types the open and save dialog offers, by format key 0..8.
int NotesFileTypeOfKey(int key);
// The remembered format key's file type ("FileDialog"/"Format"); the first
// key's when the stored value names none.
int RememberedNotesFileType();

// The notepad's save dialog: the chosen path and file type, or nothing
// when the user cancelled. The exit check asks it for untitled notes.
std::optional<std::pair<std::string, int>> AskNotesFile(platform::Window* parent, bool open);

}  // namespace pages

class KxTavelNote : public shell::HostPage {
 public:
  KxTavelNote(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, skins::Skin::DataFileName files);
  ~KxTavelNote() override;

  // The toolbar's operations. New and Open answer whether they went on.
  bool New();
  bool Open();
  // The notes' one save (shell::SaveNotes), with its questions.
  shell::NotesSaveResult Save();
  shell::NotesSaveResult SaveAs();

  void OnTabCommand(WPARAM event, LPARAM command) override;
  void OnEditorEvent(WPARAM event, LPARAM) override;
  void UpdateCaption(int focus) override;
  void Rebuild(KxTab* tabStrip, bool skin) override;
  bool OnPageKey(unsigned key) override;
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetAllText(int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;
  KxTabPage* GetTabPage() override { return tabPage_; }

  // The remaining tools.
  void RunFind();
  void FindNext();
  void RunReplace();
  void RunOptions();
  KxColor TextColor() const { return textColor_; }
  KxColor BackColor() const { return backColor_; }
  int Font() const { return font_; }

  KxTabEditor* Editor() const { return editor_; }
  bool IsModified() const { return modified_; }
  std::string NameText() const { return nameText_; }
  KxTabStatic* NameLabel() const { return nameStatic_; }
  // The caret's line and column as the page shows them.
  std::string PositionText() const;

  // Commands of the page's buttons.
  enum Command : int {
    kNew = 401,
    kOpen = 402,
    kSave = 403,
    kSaveAs = 404,
    kCut = 405,
    kCopy = 406,
    kPaste = 407,
    kSelectAll = 408,
    kOptions = 409,
    kLanguage = 411,
    kFind = 412,
    kFindNext = 413,
    kReplace = 414,
    kKeyboard = 415,
    kReturn = 109,
    kPrint = 110,
    kHelp = 111,
  };

 private:
  // The notes gave way to others (New, Open; a save says so itself): the
  // copy the program kept of them goes now (KxTavelDlg::NotesSaved).
  static void NotesOnDisk();
  void CreateSkin();
  void CreateControls();
  void ShowName(const std::string& name);
  void ShowPosition();
  // Asks "Save changes ?" when the notes changed: true to go on (No, or
  // Yes and the save succeeded), false to stay (Cancel, or the save failed).
  bool SaveChangesFirst();
  void ShowPasteUnheld();
  // The notes saved `way`; the page shows their name once they are.
  shell::NotesSaveResult Saved(shell::NotesSaveWay way);
  // The notes keyboard over the editor, modal; the editor has the focus
  // again afterwards.
  void RunKeyboard();
  void PrintNotes();
  void FocusEditor();
  void ForgetEditor();

  KxBaseDlg& host_;
  KxTab* hostTab_;
  KxItemBank& bank_;
  KxTavelUtil& util_;
  skins::Skin::DataFileName files_;
  std::unique_ptr<skins::Skin> skin_, faces_;
  KxTabPage* tabPage_ = nullptr;  // owned by the tab strip it is added to
  KxTabEditor* editor_ = nullptr;
  KxTabStatic* nameStatic_ = nullptr;
  KxTabStatic* positionStatic_ = nullptr;
  KxTabScrollBar* vbar_ = nullptr;
  KxTabScrollBar* hbar_ = nullptr;
  std::string nameText_;
  bool modified_ = false;
  KxColor backColor_{255, 252, 226};
  KxColor textColor_{0, 20, 183};
  int font_ = 72;
  edit::LetteredText findText_;
};
