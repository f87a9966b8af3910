#pragma once
// The notes document as the shell sees it (KxNotesDoc): the notepad's edit
// buffer with the conversion core behind its file types, whole-file forms
// (MLS header, "/Far/", Zarnegar documents) written by the converter's
// document writer.
#include <memory>

#include "pages/notepad/kxcorenotesconverter.h"
#include "pages/notepad/kxeditbuffer.h"
#include "shell/kxnotesdoc.h"

class KxNotesDocument : public KxNotesDoc {
 public:
  // The profile section of the document's state is "EdData".
  explicit KxNotesDocument(platform::Profile& profile);

  bool IsSaved() const override { return buffer_.IsSaved(); }
  std::string GetFileName(bool withFolder) const override { return buffer_.GetFileName(withFolder); }
  bool Save() override { return buffer_.Save(); }
  bool SaveAs(const std::string& path, int fileType, bool reverseLines) override;
  bool InsertText(const char* text) override;

  KxEditBuffer& Buffer() { return buffer_; }

 private:
  KxCoreNotesConverter converter_;
  KxEditBuffer buffer_;
};
