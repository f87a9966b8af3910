#include "pages/notepad/shellnotesdocument.h"

#include <optional>
#include <string_view>

#include "edit/editor/notesfile.h"
#include "edit/kxtabeditor.h"
#include "toolkit/toolkitservices.h"

namespace pages {

ShellNotesDocument::ShellNotesDocument(platform::Profile& profile)
    : buffer_("EdData", KxEditBuffer::Direction::RightToLeft, profile, converter_) {}

bool ShellNotesDocument::SaveAs(const std::string& path, int fileType, bool reverseLines) {
  return buffer_.SaveAs(path, fileType, reverseLines ? KxEditBuffer::Lines::Reversed : KxEditBuffer::Lines::AsIs);
}

bool ShellNotesDocument::TypeLosesLetters(int fileType) {
  if (buffer_.IsLent()) return editor_ && editor_->TypeLosesLetters(fileType);
  return edit::NotesTypeLosesLetters(fileType, buffer_.Text(), toolkit::Services::Get().Language(), converter_);
}

bool ShellNotesDocument::PartlyRead() const {
  if (buffer_.IsLent() && editor_) return editor_->PartlyRead();
  return buffer_.PartlyRead();
}

bool ShellNotesDocument::IsSaved() const {
  if (buffer_.IsLent() && editor_ && editor_->ShownText()) return !editor_->GetModify();
  return buffer_.IsSaved();
}

bool ShellNotesDocument::KeepUnsaved(const std::string& path) {
  FinishKeeping();
  return StartKeep(path) && FinishKeeping();
}

bool ShellNotesDocument::KeepUnsavedSoon(const std::string& path) {
  // The write the interval before started has long ended; when it failed,
  // the caller keeps again as a first keep does, in another place.
  if (!FinishKeeping()) return false;
  return StartKeep(path);
}

bool ShellNotesDocument::FinishKeeping() {
  if (!writing_) return true;
  writing_ = false;
  if (keeper_.Wait()) {
    wholePath_ = keptPath_;
    wholeDigest_ = keptDigest_;
    return true;
  }
  // Written again at the next keep, whatever the text.
  keptPath_.clear();
  return false;
}

std::optional<std::string_view> ShellNotesDocument::KeptText() const {
  if (!buffer_.IsLent()) return buffer_.Text();
  return editor_ ? editor_->ShownText() : std::nullopt;
}

void ShellNotesDocument::ReadyToKeep() {
  if (const auto text = KeptText()) keeper_.Prepare(text->size());
}

bool ShellNotesDocument::StartKeep(const std::string& path) {
  const std::optional<std::string_view> kept = KeptText();
  if (!kept) return false;
  const std::string_view text = *kept;
  // Neither the editor nor the buffer counts its changes: the text's digest
  // tells whether the copy would be the same. The name and type change only
  // with a save, which ends the keeping.
  const std::size_t digest = KxEditBuffer::Digest(text);
  if (path == keptPath_ && digest == keptDigest_) return true;
  // Written from a copy, away from the interface's thread: a long note
  // takes longer than a frame to convert and write, and the user types on.
  const std::optional<std::size_t> before =
      path == wholePath_ ? std::optional<std::size_t>(wholeDigest_) : std::nullopt;
  buffer_.KeepUnsaved(path, text, digest, before, keeper_);
  keptPath_ = path;
  keptDigest_ = digest;
  writing_ = true;
  return true;
}

bool ShellNotesDocument::TakeBackUnsaved(const std::string& path) {
  // A write under way may be to this file.
  FinishKeeping();
  const std::optional<std::size_t> digest = buffer_.TakeBackUnsaved(path);
  if (!digest) return false;
  // The file holds this text already: it is the kept copy until the text
  // changes.
  keptPath_ = wholePath_ = path;
  keptDigest_ = wholeDigest_ = *digest;
  ReadyToKeep();
  return true;
}

void ShellNotesDocument::ForgetKept(const std::string& path) {
  // A write under way would put the file back.
  FinishKeeping();
  buffer_.ForgetKept(path);
  if (path == keptPath_) keptPath_.clear();
  if (path == wholePath_) wholePath_.clear();
}

bool ShellNotesDocument::InsertText(const char* text) { return buffer_.InsertText(text, KxEditBuffer::Lines::AsIs); }

}  // namespace pages
