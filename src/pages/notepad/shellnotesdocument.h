#pragma once
// The notes document as the shell sees it (shell::NotesDoc): the notepad's
// edit buffer over the conversion core, which writes every file type the
// notes are saved in, whole-file forms included.
#include "edit/editor/corenotesconverter.h"
#include "pages/notepad/kxeditbuffer.h"
#include "shell/notesdoc.h"

namespace pages {

class ShellNotesDocument : public shell::NotesDoc {
 public:
  // The document's state is kept in the profile section "EdData".
  explicit ShellNotesDocument(platform::Profile& profile);

  bool IsSaved() const override { return buffer_.IsSaved(); }
  std::string GetFileName(bool withFolder) const override { return buffer_.GetFileName(withFolder); }
  bool Save() override { return buffer_.Save(); }
  bool SaveAs(const std::string& path, int fileType, bool reverseLines) override;
  bool InsertText(const char* text) override;
  bool KeepUnsaved(const std::string& path) override { return buffer_.KeepUnsaved(path); }
  bool TakeBackUnsaved(const std::string& path) override { return buffer_.TakeBackUnsaved(path); }

  KxEditBuffer& Buffer() { return buffer_; }

 private:
  edit::CoreNotesConverter converter_;
  KxEditBuffer buffer_;
};

}  // namespace pages
