#pragma once
// The notepad page (page 4 of the page host): the notes document in the
// notepad's editor item, the file's name above it (" *" once changed) and
// the caret's line and column below it; new, open, save and save as
// through the file dialog in the notes file types, cut, copy, paste,
// select all, the typing language and word wrap from the keyboard.
//
// Nothing typed is thrown away unless the user said so: New and Open go on
// after "Yes" to "Save changes ?" only once the save succeeded, a failed
// save says so and keeps the text and its " *", a failed open leaves the
// notes as they were.
#include <memory>
#include <optional>
#include <string>

#include "edit/editor/notesfile.h"
#include "shell/hostpage.h"
#include "shell/standinpage.h"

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
// Whether a file type is read and written with its lines reversed.
bool NotesTypeReversesLines(int fileType);

// The notepad's save dialog: the chosen path and file type, or nothing
// when the user cancelled. The exit check asks it for untitled notes.
std::optional<std::pair<std::string, int>> AskNotesFile(platform::Window* parent, bool open);

}  // namespace pages

class KxTavelNote : public shell::HostPage {
 public:
  // What a save came to, with why it failed.
  struct SaveResult {
    bool saved = false;
    bool cancelled = false;
    edit::NotesFileStatus status = edit::NotesFileStatus::Ok;
  };

  KxTavelNote(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, skins::Skin::DataFileName files);
  ~KxTavelNote() override;

  // The toolbar's operations. New and Open answer whether they went on.
  bool New();
  bool Open();
  SaveResult Save();
  SaveResult SaveAs();

  void OnTabCommand(WPARAM event, LPARAM command) override;
  void OnEditorEvent(WPARAM event, LPARAM) override;
  void UpdateCaption(int focus) override;
  void Rebuild(KxTab* tabStrip, bool skin) override;
  bool OnPageKey(unsigned key) override;
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetAllText(int footnotes) override;
  std::optional<std::string> GetSelText(int footnotes) override;
  KxTabPage* GetTabPage() override { return background_.GetTabPage(); }

  KxTabEditor* Editor() const { return editor_; }
  bool IsModified() const { return modified_; }
  std::string NameText() const { return nameText_; }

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
    kLanguage = 411,
    kKeyboard = 415,
    kReturn = 109,
    kPrint = 110,
  };

 private:
  void CreateControls();
  void ShowName(const std::string& name);
  void ShowPosition();
  // Asks "Save changes ?" when the notes changed: true to go on (No, or
  // Yes and the save succeeded), false to stay (Cancel, or the save failed).
  bool SaveChangesFirst();
  bool SaveTo(const std::string& path, int fileType);
  // The notes keyboard over the editor, modal; the editor has the focus
  // again afterwards.
  void RunKeyboard();
  // Printing comes with its own dialog; until then this hook does nothing.
  void PrintNotes();
  void FocusEditor();

  KxBaseDlg& host_;
  KxItemBank& bank_;
  KxTavelUtil& util_;
  shell::StandInPage background_;
  KxTabEditor* editor_ = nullptr;
  KxTabStatic* nameStatic_ = nullptr;
  KxTabStatic* positionStatic_ = nullptr;
  KxTabScrollBar* vbar_ = nullptr;
  KxTabScrollBar* hbar_ = nullptr;
  std::string nameText_;
  bool modified_ = false;
};
