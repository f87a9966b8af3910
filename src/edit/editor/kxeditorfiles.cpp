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
  st_.origins = facts.source ? std::make_shared<edit::NotesOrigins>(std::move(facts.source))
                             : std::make_shared<edit::NotesOrigins>(text.size());
  heldNul_ = facts.heldNul;
  st_.fileLook = facts.look;
  fileUnheld_ = std::move(facts.unheld);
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
  if (form == FileForm::AsRead) format.origins = st_.origins.get();
  fileStatus_ = edit::WriteKnownNotesFile(path, Text(), format, *notes_, {unkept, &saveUnkept_}, fileKnown_);
  if (fileStatus_ != edit::NotesFileStatus::Ok) return 0;
  if (format.origins && st_.origins) st_.origins->AgreeToDrop(saveUnkept_);
  // A file written in its type's own form holds the text whole: nothing of
  // an earlier file is the notes' to give back. One written in the form it
  // was read in is that file again, and the notes' origins stay true of it.
  if (form == FileForm::TypesOwn && st_.origins) st_.origins = std::make_shared<edit::NotesOrigins>(Text().size());
  st_.fileLook = edit::FileLook::Whole;
  st_.changed = false;
  return 1;
}

edit::NotesLosses KxEditor::TypeLosses(int fileType, bool reverseLines) {
  const edit::NotesOrigins* origins =
      st_.origins && st_.origins->Length() == Text().size() ? st_.origins.get() : nullptr;
  return edit::NotesTypeLosses(fileType, FormatOf(st_, 0, reverseLines), Text(), *notes_, origins);
}
