#pragma once
// The notes document as the shell sees it (shell::NotesDoc): the notepad's
// edit buffer over the conversion core, which writes every file type the
// notes are saved in, whole-file forms included.
#include "edit/editor/corenotesconverter.h"
#include <cstddef>
#include <string>

#include "pages/notepad/kxeditbuffer.h"
#include "shell/notesdoc.h"

class KxTabEditor;

namespace pages {

class ShellNotesDocument : public shell::NotesDoc {
 public:
  // The document's state is kept in the profile section "EdData".
  explicit ShellNotesDocument(platform::Profile& profile);

  bool IsSaved() const override;
  std::string GetFileName(bool withFolder) const override { return buffer_.GetFileName(withFolder); }
  bool Save() override { return buffer_.Save(); }
  bool SaveAs(const std::string& path, int fileType, bool reverseLines) override;
  bool TypeLosesLetters(int fileType) override;
  bool InsertText(const char* text) override;
  bool KeepUnsaved(const std::string& path) override;
  void ForgetKept(const std::string& path) override;
  bool TakeBackUnsaved(const std::string& path) override;

  KxEditBuffer& Buffer() { return buffer_; }
  // The notepad's editor item, which holds the text while the notepad
  // shows it; null when there is none.
  void SetEditor(const KxTabEditor* editor) { editor_ = editor; }
  const KxTabEditor* Editor() const { return editor_; }

 private:
  edit::CoreNotesConverter converter_;
  KxEditBuffer buffer_;
  const KxTabEditor* editor_ = nullptr;
  // The digest of the text last kept, by KeepUnsaved's path (or taken back
  // from it): a copy that would be the same is not written again.
  std::string keptPath_;
  std::size_t keptDigest_ = 0;
};

}  // namespace pages
