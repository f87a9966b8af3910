#pragma once
// The notes document as the shell uses it: the exit check asks whether it
// holds unsaved changes and saves it, the copy to the notes inserts text.
// The notepad layer supplies it (shell::Parts::makeNotesDoc).
#include <string>

namespace shell {

class NotesDoc {
 public:
  virtual ~NotesDoc() = default;
  // Whether the text is what its file holds, as the notepad's editor has it
  // while it shows the notes.
  virtual bool IsSaved() const = 0;
  // The file's name ("Untitled" before it has one), with its folder or not.
  virtual std::string GetFileName(bool withFolder) const = 0;
  // Under the remembered name and type; false when it could not be written.
  virtual bool Save() = 0;
  // Whether the file the notes came from was not read whole by its type (a
  // UTF-16 or damaged file, no text): a save over it asks first.
  virtual bool PartlyRead() const { return false; }
  // Under a new name and file type, each line reversed when asked.
  virtual bool SaveAs(const std::string& path, int fileType, bool reverseLines) = 0;
  // Whether a file of `fileType` would hold some letters or marks of the
  // text as others or not at all (code page 1256 lacks the Persian yeh): a
  // save into it says so first.
  virtual bool TypeLosesLetters(int /*fileType*/) { return false; }
  // At the caret; false when the document cannot grow.
  virtual bool InsertText(const char* text) = 0;
  // The text, unsaved, into `path` (a new file, or this run's earlier copy,
  // replaced whole) in a form that gives it back byte for byte, and the name
  // and type the document has, for the next start; the document and the
  // notepad's editor, which may hold the text, stay as they were. False when
  // nothing could be written.
  virtual bool KeepUnsaved(const std::string& path) = 0;
  // As KeepUnsaved, for the keep at every interval while the user types:
  // the writing may go on after the call, away from the interface's thread.
  // False tells that the keep before this one could not be written, and
  // starts none. A later keep, ForgetKept, TakeBackUnsaved and the
  // document's end wait for the write.
  virtual bool KeepUnsavedSoon(const std::string& path) { return KeepUnsaved(path); }
  // What KeepUnsaved wrote to `path` is no longer wanted: the file goes, and
  // the name and type kept beside it.
  virtual void ForgetKept(const std::string& path) = 0;
  // What KeepUnsaved wrote to `path` becomes the document: its text, its
  // name and type, unsaved. False, and the document as it was, when the
  // file cannot be read.
  virtual bool TakeBackUnsaved(const std::string& path) = 0;
};

}  // namespace shell
