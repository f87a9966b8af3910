#include "pages/notepad/shellnotesdocument.h"

#include <optional>
#include <string_view>

#include "edit/editor/notesfile.h"
#include "edit/kxtabeditor.h"
#include "platform/filename.h"
#include "platform/fileops.h"

namespace pages {

ShellNotesDocument::ShellNotesDocument(platform::Profile& profile)
    : buffer_("EdData", KxEditBuffer::Direction::RightToLeft, profile, converter_), store_(profile) {
  // Notes read whole from the file the profile names.
  if (!buffer_.Text().empty()) ReadyToKeep();
}

namespace {

KxEditBuffer::Lines LinesOf(bool reverseLines) {
  return reverseLines ? KxEditBuffer::Lines::Reversed : KxEditBuffer::Lines::AsIs;
}

}  // namespace

bool ShellNotesDocument::Save(edit::Unkept unkept) {
  editorWroteLast_ = InEditor();
  return editorWroteLast_ ? editor_->Save(unkept) : buffer_.Save(unkept);
}

std::u32string ShellNotesDocument::LastSaveUnkept() const {
  return editorWroteLast_ && editor_ ? editor_->LastSaveUnkept() : buffer_.LastSaveUnkept();
}

bool ShellNotesDocument::SaveAs(const std::string& path, int fileType, bool reverseLines) {
  editorWroteLast_ = InEditor();
  return editorWroteLast_ ? editor_->SaveFile(path.c_str(), fileType, reverseLines)
                          : buffer_.SaveAs(path, fileType, LinesOf(reverseLines));
}

edit::NotesFileStatus ShellNotesDocument::LastFileStatus() const {
  return editorWroteLast_ && editor_ ? editor_->LastFileStatus() : buffer_.LastFileStatus();
}

edit::NotesLosses ShellNotesDocument::TypeLosses(int fileType, bool reverseLines) {
  return InEditor() ? editor_->TypeLosses(fileType, reverseLines) : buffer_.TypeLosses(fileType, LinesOf(reverseLines));
}

bool ShellNotesDocument::PartlyRead() const {
  if (InEditor()) return editor_->PartlyRead();
  return buffer_.PartlyRead();
}

bool ShellNotesDocument::IsSaved() const {
  if (InEditor() && editor_->ShownText()) return !editor_->GetModify();
  return buffer_.IsSaved();
}

std::optional<std::string_view> ShellNotesDocument::KeptText() const {
  if (!buffer_.IsLent()) return buffer_.Text();
  return editor_ ? editor_->ShownText() : std::nullopt;
}

void ShellNotesDocument::ReadyToKeep() {
  if (const auto text = KeptText()) keeper_.Prepare(text->size());
}

bool ShellNotesDocument::Keep(const std::string& path, std::string_view text, const KeptFacts& facts,
                              const edit::NotesFormat& format) {
  // Neither the editor nor the buffer counts its changes: the text's digest
  // tells whether the copy would be the same. The name and type change only
  // with a save, which ends the keeping.
  const std::size_t digest = KxEditBuffer::Digest(text);
  if (path == keptPath_ && digest == keptDigest_) return true;
  const std::optional<std::size_t> before =
      path == wholePath_ ? std::optional<std::size_t>(wholeDigest_) : std::nullopt;
  // The facts first: whether the write ends or a kill stops it, the file
  // then holds a text one of the two digests names.
  store_.Note(platform::LeafOf(path), facts, digest, before);
  keptPath_ = path;
  keptDigest_ = digest;
  // The plain form, for which the converter only answers from its code
  // table: one of the keep's own, as the interface's thread may convert
  // with the document's meanwhile.
  // The copy's name is the program's own: a link someone planted under it
  // since it was claimed is not written through. It holds what the user
  // typed, in a research folder others may read: for the user alone.
  edit::CoreNotesConverter converter;
  keepStatus_ = edit::WriteNotesFile(path, text, format, converter, {}, platform::WriteTarget::OwnPrivate);
  if (keepStatus_ != edit::NotesFileStatus::Ok) {
    // Written again at the next keep, whatever the text.
    keptPath_.clear();
    return false;
  }
  wholePath_ = path;
  wholeDigest_ = digest;
  return true;
}

bool ShellNotesDocument::KeepUnsaved(const std::string& path) {
  // After every keep asked for, and written here: the text as it is, with
  // no copy of it.
  keeper_.Wait();
  writing_ = false;
  const std::optional<std::string_view> text = KeptText();
  return text && Keep(path, *text, buffer_.FactsToKeep(), buffer_.PlainFormat());
}

bool ShellNotesDocument::KeepUnsavedSoon(const std::string& path) {
  // A keep that ended unwritten is told once (the caller keeps again as a
  // first keep does, in another place); one still written is not waited
  // for: this one follows it.
  if (writing_ && !keeper_.Busy()) {
    writing_ = false;
    if (!keeper_.Wait()) return false;
  }
  const std::optional<std::string_view> text = KeptText();
  if (!text) return false;
  // Written from a copy, away from the interface's thread: a long note
  // takes longer than a frame to digest, convert and write, and the user
  // types on. What the copy is to remember is taken now, with the text.
  keeper_.Keep(*text, [this, path, facts = buffer_.FactsToKeep(), format = buffer_.PlainFormat()](
                          std::string_view copy) { return Keep(path, copy, facts, format); });
  writing_ = true;
  return true;
}

bool ShellNotesDocument::FinishKeeping() {
  if (!writing_) return true;
  writing_ = false;
  return keeper_.Wait();
}

shell::TakenBack ShellNotesDocument::TakeBackUnsaved(const std::string& path) {
  // A keep asked for may be writing this file.
  keeper_.Wait();
  writing_ = false;
  const KxEditBuffer::TakenBack taken = buffer_.TakeBackUnsaved(path, store_);
  if (!taken.digest) return {taken.status, {}};
  // The file holds this text already: it is the kept copy until the text
  // changes.
  keptPath_ = wholePath_ = path;
  keptDigest_ = wholeDigest_ = *taken.digest;
  ReadyToKeep();
  return {edit::NotesFileStatus::Ok, taken.changedSince};
}

void ShellNotesDocument::ForgetKept(const std::string& path) {
  // A keep asked for would put the file back.
  keeper_.Wait();
  writing_ = false;
  // A copy's name the notes' own file took is the user's file, not a copy.
  if (!platform::SameFile(path, buffer_.GetFileName(true))) platform::DeleteFile(path);
  store_.Forget(platform::LeafOf(path));
  if (path == keptPath_) keptPath_.clear();
  if (path == wholePath_) wholePath_.clear();
}

bool ShellNotesDocument::NamesAsItsFile(const std::string& path) {
  if (platform::SameFile(path, buffer_.GetFileName(true))) return true;
  // The store is the keeper's while a keep is written (asked for at the
  // start, before any).
  WaitForKeeps();
  for (const std::string& name : store_.NamedFiles())
    if (platform::SameFile(path, name)) return true;
  return false;
}

bool ShellNotesDocument::IsOwnKeptCopy(const std::string& path) {
  // The store is the keeper's while a keep is written.
  WaitForKeeps();
  const std::string key = platform::LeafOf(path);
  if (!store_.Names(key)) return false;
  // Read as a take-back reads it: the digest kept beside the copy is of
  // that text.
  std::string text;
  switch (edit::ReadNotesFile(path, buffer_.PlainFormat(), converter_, text)) {
    case edit::NotesFileStatus::Ok:
      return store_.FactsOf(key, KxEditBuffer::Digest(text)).has_value();
    case edit::NotesFileStatus::Missing:
      return false;
    default:
      return true;
  }
}

bool ShellNotesDocument::InsertText(const char* text) { return buffer_.InsertText(text, KxEditBuffer::Lines::AsIs); }

}  // namespace pages
