// Loading and saving: the text between its file order and the editor's
// storage order, through the notes file forms (a copy converted in memory,
// the file replaced atomically).
#include <algorithm>

#include "edit/editor/kxeditor.h"

namespace {

edit::NotesFormat FormatOf(const edit::EditorState& st, int code, bool reverseLines) {
  return {code, reverseLines, st.setEndLineChar, !st.leftToRight};
}

}  // namespace

int KxEditor::LoadFile(const char* path, int code, bool reverseLines) {
  fileStatus_ = edit::NotesFileStatus::Missing;
  if (!path) return 0;
  std::string text;
  fileStatus_ = edit::ReadNotesFile(path, FormatOf(st_, code, reverseLines), *notes_, text);
  if (fileStatus_ != edit::NotesFileStatus::Ok) return 0;
  const long long capacity =
      (static_cast<long long>(text.size()) + 2 + edit::kBlockStep - 1) / edit::kBlockStep * edit::kBlockStep;
  auto block = capacity <= INT32_MAX ? edit::TextBlock::FromText(text, static_cast<int>(capacity)) : std::nullopt;
  if (!block) {
    fileStatus_ = edit::NotesFileStatus::TooLarge;
    return 0;
  }
  st_.block = std::move(*block);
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

int KxEditor::SaveFile(const char* path, int code, bool reverseLines) {
  fileStatus_ = edit::NotesFileStatus::WriteFailed;
  if (!path || !*path) return 0;
  fileStatus_ = edit::WriteNotesFile(path, Text(), FormatOf(st_, code, reverseLines), *notes_);
  if (fileStatus_ != edit::NotesFileStatus::Ok) return 0;
  st_.changed = false;
  return 1;
}
