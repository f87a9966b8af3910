// Loading and saving: the text between its file order and the editor's
// storage order, through the notes file forms (a copy converted in memory,
// the file replaced atomically).
#include <algorithm>

#include "edit/editor/kxeditor.h"
#include "edit/editor/notesstamp.h"
#include "toolkit/toolkitservices.h"

namespace {

// The interface's language decides whose the letters of code page 1256 are
// that the Persian and the Arabic share.
edit::NotesFormat FormatOf(const edit::EditorState& st, int code, bool reverseLines) {
  return {code, reverseLines, st.setEndLineChar, !st.leftToRight, toolkit::Services::Get().Language()};
}

}  // namespace

int KxEditor::LoadFile(const char* path, int code, bool reverseLines) {
  fileStatus_ = edit::NotesFileStatus::Missing;
  if (!path) return 0;
  std::string text;
  edit::NotesFileFacts facts;
  fileStatus_ = edit::ReadKnownNotesFile(path, FormatOf(st_, code, reverseLines), *notes_, text, &facts, fileKnown_);
  if (fileStatus_ != edit::NotesFileStatus::Ok) return 0;
  const long long capacity =
      (static_cast<long long>(text.size()) + 2 + edit::kBlockStep - 1) / edit::kBlockStep * edit::kBlockStep;
  auto block = capacity <= INT32_MAX ? edit::TextBlock::FromText(text, static_cast<int>(capacity)) : std::nullopt;
  if (!block) {
    fileStatus_ = edit::NotesFileStatus::TooLarge;
    return 0;
  }
  st_.block = std::move(*block);
  st_.fileForm = std::move(facts.form);
  heldNul_ = facts.heldNul;
  fileLook_ = facts.look;
  fileUnheld_ = std::move(facts.unheld);
  st_.partlyRead = facts.look != edit::FileLook::Whole;
  Reindex();
  ClearSelection();
  CaretToRowStart(0);
  st_.startLine = 0;
  UpdateScrollRanges();
  UpdateCaret();
  Invalidate(false);
  st_.changed = false;
  Inform(kCaretMoved);
  return 1;
}

int KxEditor::SaveFile(const char* path, int code, bool reverseLines, FileForm form, edit::Unkept unkept) {
  fileStatus_ = edit::NotesFileStatus::WriteFailed;
  saveUnkept_.clear();
  if (!path || !*path) return 0;
  edit::NotesFormat format = FormatOf(st_, code, reverseLines);
  if (form == FileForm::AsRead) format.asRead = st_.fileForm;
  std::shared_ptr<const edit::NotesFileForm> written;
  fileStatus_ = edit::WriteKnownNotesFile(path, Text(), format, *notes_, {unkept, &saveUnkept_, &written}, fileKnown_);
  if (fileStatus_ != edit::NotesFileStatus::Ok) return 0;
  // The file now has its type's own form, and holds the text whole; or it
  // keeps the form it was read in, as written now.
  st_.fileForm = form == FileForm::TypesOwn ? nullptr : std::move(written);
  st_.partlyRead = false;
  st_.changed = false;
  return 1;
}

edit::NotesLosses KxEditor::TypeLosses(int fileType, bool reverseLines) {
  return edit::NotesTypeLosses(fileType, FormatOf(st_, 0, reverseLines), Text(), *notes_);
}
