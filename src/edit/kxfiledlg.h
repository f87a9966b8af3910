#pragma once
// The program's own open and save dialog: a folder combo ("Look in:"), the
// file list with its history, a file-name edit, a file-type list, image
// buttons for back, up one folder and new folder, and Open (or Save) and
// Cancel. It checks a typed name (ValidateName), asks before a file is
// replaced or anything is thrown away, and remembers the folder it closed
// on in the profile ("CurPath" of its section), also after Cancel.
//
// Built from the edit layer's edits and labels, so it lives here and not in
// the toolkit. Its layout and faces come from the "file_dialog" skin table;
// without a skin the buttons draw their plain faces.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/language.h"
#include "platform/dialog.h"

class KxButton;
class KxEdit;
class KxFDCombo;
class KxFDList;
class KxImgScrollBar;
class KxStatic;
class KxStaticCollect;

namespace skins {
class Skin;
}
namespace edit {
class RenameEdit;
}

class KxFileDlg : public platform::Dialog {
 public:
  // Control ids.
  enum : int {
    kBackId = 110,
    kUpId = 111,
    kNewFolderId = 112,
    kListId = 113,
    kComboId = 116,
    kNameId = 117,
    kTypeId = 118,
    kCancelId = 119,
    kAcceptId = 120,
  };
  // Button sets of ShowMessage (those of the program's message box).
  enum : int { kYesNoCancel = 0, kYesNo = 1, kOkCancel = 2, kOk = 3 };
  // The texts of the dialog, by index.
  enum Text : int {
    kTextLookIn,
    kTextFileName,
    kTextFileType,
    kTextOpen,
    kTextSave,
    kTextCancel,
    kTextOverwrite,
    kTextBadPath,
    kTextDesktop,
    kTextComputer,
    kTextHome,
    kTextNewFolder,
    kTextRename,
    kTextDelete,
    kTextDeleteQuestion,  // "%s": the item's name
    kTextRefused,         // "%s": the name
    kTextAllFiles,
    kTextCannotOpen,  // "%s": the folder's name
    kTextHiddenName,  // "%s": the name
    kTextTextFiles,
    kTextCppFiles,
    kTextNotAFile,  // "%s": the name
    kTextCount,
  };

  // `filters`: entries such as "Text Files( *.txt )" (UTF-8); none gives
  // the one entry for all files. `openMode` 1 Open (the file must exist),
  // 0 Save. `skin`: the "file_dialog" skin, or null.
  KxFileDlg(platform::Window* parent, std::string initialFolder, std::vector<std::string> filters, int openMode,
            foundation::Language language, const skins::Skin* skin, std::string title, std::string section);
  ~KxFileDlg() override;

  // Runs the dialog modally: IDOK with a path, IDCANCEL, or -1.
  int Run();
  // The chosen path, after IDOK: program-style, or the file's exact name
  // where a program-style path would reach another file (filename.h).
  const std::string& GetPathName() const { return result_; }
  // The chosen file's Linux path, after IDOK.
  std::string GetNativePath() const;

  // The name edit's text checked and, when it names a file to take, made
  // the result (1); 0 otherwise (a folder opened, a filter set, a refusal).
  int ValidateName();

  // The texts in the interface language (UTF-8), and as the screen's glyphs.
  static std::string TextOf(Text text, foundation::Language language);
  std::string Glyphs(const std::string& utf8) const;

  // Controls, for owners and tests.
  KxFDList* List() const { return list_.get(); }
  KxFDCombo* Combo() const { return combo_.get(); }
  KxEdit* NameEdit() const { return name_.get(); }
  KxEdit* TypeList() const { return type_.get(); }
  KxButton* BackButton() const { return back_.get(); }
  KxButton* UpButton() const { return up_.get(); }
  KxButton* NewFolderButton() const { return newFolder_.get(); }
  KxButton* AcceptButton() const { return accept_.get(); }
  KxButton* CancelButton() const { return cancel_.get(); }
  const std::string& CurrentFolder() const { return currentFolder_; }
  // The name edit's text as a file name (UTF-8).
  std::string TypedName() const;
  // Puts a file name (exact bytes) into the name edit, as if typed.
  void SetTypedName(const std::string& name);
  // True while the name edit holds the name last chosen in the list.
  bool HoldsListedName() const;

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 protected:
  virtual void CreateControls();
  const skins::Skin* Skin() const { return skin_; }
  bool IsOpenMode() const { return openMode_; }
  // A question or message (UTF-8) with one of the button sets; IDYES,
  // IDNO, IDOK or IDCANCEL. The base shows a plain message box.
  virtual int ShowMessage(const std::string& text, int set);
  // Whether the owner refuses to save into `native` (a Linux path; a file
  // there or a new one), having said why. The base refuses nothing of its
  // own beyond what every save is refused (a pipe, a device, a name longer
  // than its folder takes).
  virtual bool RefusesToSaveIn(const std::string& /*native*/) { return false; }
  virtual void BackState(bool /*enabled*/) {}
  virtual void UpState(bool /*enabled*/) {}
  // A popup menu of the commands (KxFDList::MenuCommand) at a screen
  // point; the command chosen, or 0.
  virtual int ShowMenu(const std::vector<int>& commands, platform::POINT screen);

 private:
  void Accept();
  void Finish();
  void RememberFolder();
  // Says so and is true when `native` is a pipe, a device or the like, where
  // no save can go: the dialog stays open.
  bool RefusedAsSaveTarget(const std::string& native);
  void OnListEvent(int event);
  void OnButton(KxButton* button, int event);
  platform::RECT Place(const char* name) const;
  void Paint(platform::DC* dc);
  // A name into the name edit; `listed`: chosen in the list, so taken as
  // that item's name and never taken apart.
  void PutTypedName(const std::string& name, bool listed);
  // The name edit that shows `name` in its own letters: in English the
  // Persian edit for a Persian name, made in the same place and tab order.
  void NameEditFor(const std::string& name);

  platform::Window* parent_;
  bool openMode_;
  foundation::Language language_;
  const skins::Skin* skin_;
  std::string initialFolder_;
  std::vector<std::string> filters_;
  std::string title_;
  std::string section_;
  std::string result_;
  std::string currentFolder_;
  // The exact bytes last put into the name edit and the text they became.
  std::string setBytes_, setText_;
  bool listed_ = false;
  // The language the name edit works in (NameEditLanguage).
  foundation::Language nameLanguage_;

  std::unique_ptr<KxStatic> lookIn_, fileName_, fileType_;
  std::unique_ptr<KxImgScrollBar> bar_;
  std::unique_ptr<KxFDList> list_;
  std::unique_ptr<KxFDCombo> combo_;
  std::unique_ptr<KxStaticCollect> filterList_;
  std::unique_ptr<KxEdit> name_, type_;
  std::unique_ptr<edit::RenameEdit> rename_;
  std::unique_ptr<KxButton> back_, up_, newFolder_, accept_, cancel_;
};

// How the notepad opens and saves: the dialog run modally in open or save
// mode over the filter list, remembering its folder in `section`.
struct FileDialogRequest {
  bool open = true;
  std::vector<std::string> filters;  // "Text Files( *.txt )", UTF-8
  std::string section;               // the profile section of "CurPath"
  std::string initialFolder;         // empty: the remembered one
  std::string title;
  foundation::Language language = foundation::Language::English;
  const skins::Skin* skin = nullptr;
};
// The chosen path (as GetPathName gives it), or nothing when the user
// cancelled.
std::optional<std::string> RunFileDialog(platform::Window* owner, const FileDialogRequest& request);
