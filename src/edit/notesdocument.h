#pragma once
// What the notepad's editor item needs of the notes document, which lives
// above the editor: its text block, lent to the item while the notepad's
// page is shown and given back when it hides, the state that goes with the
// text, and the file it came from.
#include <cstdint>
#include <memory>
#include <string>

#include "edit/editor/notesfile.h"
#include "edit/editor/textblock.h"

namespace edit {

struct NotesDocumentState {
  bool leftToRight = false;
  bool saved = true;
  bool reverseLines = false;
  std::uint8_t lastLetter = 0;
  int caret = 0;
  int selStart = -1;
  int selEnd = -1;
  int fileType = kPlainFileType;
  int startLine = 0;
  // Where the text's glyphs came from (edit::NotesOrigins), which go with it.
  std::shared_ptr<NotesOrigins> origins;
  // What the file seemed to be when the notes read it (edit::FileLook): a
  // save over a file not read whole asks first (edit::ReadInPart).
  FileLook fileLook = FileLook::Whole;
};

class NotesDocument {
 public:
  virtual ~NotesDocument() = default;
  // The document's block and state; it holds no text until the block comes back.
  virtual TextBlock LendBlock(NotesDocumentState& state) = 0;
  virtual void ReturnBlock(TextBlock block, const NotesDocumentState& state) = 0;
  virtual NotesDocumentState PeekState() const = 0;
  virtual std::string GetFileName(bool withFolder) const = 0;
  // After the document's text was loaded from or saved to a file; `known`
  // is the file as read or written (edit::KnownAs).
  virtual void RecordFile(const std::string& name, int fileType, bool reverseLines, const std::string& known) = 0;
};

}  // namespace edit
