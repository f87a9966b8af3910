#pragma once
// The notepad's open and save dialog: the program's file dialog with a
// column of nine format keys, one down at a time, from which the user
// picks the file type of the notes. The format chosen last is remembered
// for the whole run and across runs ("FileDialog"/"Format", 4097..4105),
// also when the dialog is then cancelled.
#include <memory>

#include "edit/kxfiledlg.h"

class KxKeyPad;

namespace pages {
// The dialog's skin, made before the file dialog that draws from it.
struct NotesFileDlgSkin {
  NotesFileDlgSkin();
  ~NotesFileDlgSkin();
  std::unique_ptr<skins::Skin> skin;
};
}  // namespace pages

class KxTavelFileDlg : private pages::NotesFileDlgSkin, public KxFileDlg {
 public:
  static constexpr int kFirstFormat = 4097, kLastFormat = 4105, kKeys = 9;

  // `open` 1 open, 0 save.
  KxTavelFileDlg(platform::Window* parent, int open);
  ~KxTavelFileDlg() override;

  // The file type of the remembered format (the eighth key gives MLS, 4108).
  static int GetFormat();
  // The remembered format (4097..4105), as the profile keeps it.
  static int RememberedFormat();

  KxKeyPad* FormatPad() const { return pad_.get(); }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 protected:
  void CreateControls() override;
  // The notes are never saved under a name kept notes take (a start would
  // offer the file as kept notes, and No throw it away), nor under a name
  // longer than the folder takes: each is refused, saying why.
  bool RefusesToSaveIn(const std::string& native) override;

 private:
  void OnFormatChange(int event);

  std::unique_ptr<KxKeyPad> pad_;
  bool initializing_ = false;
};
