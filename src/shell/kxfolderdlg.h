#pragma once
// The folder browser of the options: a small captionless window with the
// open and save dialog's folder combo and folder list (folders only, the
// hidden ones too: the research folder's home is one), buttons for a new
// folder and one folder up, OK and Return. OK gives the folder selected
// in the list, or the one the list shows when none is; Enter on a folder
// opens it. Paths go in and come out as Linux paths.
#include <memory>
#include <optional>
#include <string>

#include "foundation/language.h"
#include "platform/dialog.h"

class KxButton;
class KxDragFrame;
namespace edit {
class RenameEdit;
}
class KxFDCombo;
class KxFDList;
class KxImgScrollBar;
namespace skins {
class Skin;
}

class KxFolderDlg : public platform::Dialog {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  enum ControlId : int { kComboId = 101, kListId = 102, kUpId = 103, kOkId = 104, kCancelId = 105, kNewFolderId = 106 };

  // `skin` is the options dialog's (its "browser" pieces); `start` the
  // folder shown first.
  KxFolderDlg(const skins::Skin* skin, std::string start, foundation::Language language);
  ~KxFolderDlg() override;

  // The folder chosen, nothing when the user went back without one.
  std::optional<std::string> Run(platform::Window* owner);
  // The folder OK would give now.
  std::string ChosenFolder() const;
  KxFDList* List() const { return list_.get(); }

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 protected:
  // A message (UTF-8) with an OK button, in the program's plain box.
  virtual void ShowMessage(const std::string& text);

 private:
  platform::RECT Place(const char* name) const;
  void OnButton(KxButton* button, int event);

  const skins::Skin* skin_;
  std::string start_;
  foundation::Language language_;
  std::string chosen_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxFDCombo> combo_;
  std::unique_ptr<KxImgScrollBar> bar_;
  std::unique_ptr<KxFDList> list_;
  std::unique_ptr<KxButton> newFolder_, up_, ok_, cancel_;
  // The edit a new folder is named in.
  std::unique_ptr<edit::RenameEdit> rename_;
};
