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

bool ShellNotesDocument::IsSaved() const {
  if (buffer_.IsLent() && editor_ && editor_->ShownText()) return !editor_->GetModify();
  return buffer_.IsSaved();
}

bool ShellNotesDocument::KeepUnsaved(const std::string& path) {
  std::string_view text = buffer_.Text();
  if (buffer_.IsLent()) {
    const auto shown = editor_ ? editor_->ShownText() : std::nullopt;
    if (!shown) return false;
    text = *shown;
  }
  // Neither the editor nor the buffer counts its changes: the text's digest
  // tells whether the copy would be the same. The name and type change only
  // with a save, which ends the keeping.
  const std::size_t digest = KxEditBuffer::Digest(text);
  if (path == keptPath_ && digest == keptDigest_) return true;
  if (!buffer_.KeepUnsaved(path, text, digest)) return false;
  keptPath_ = path;
  keptDigest_ = digest;
  return true;
}

bool ShellNotesDocument::TakeBackUnsaved(const std::string& path) {
  const std::optional<std::size_t> digest = buffer_.TakeBackUnsaved(path);
  if (!digest) return false;
  // The file holds this text already: it is the kept copy until the text
  // changes.
  keptPath_ = path;
  keptDigest_ = *digest;
  return true;
}

void ShellNotesDocument::ForgetKept(const std::string& path) {
  buffer_.ForgetKept(path);
  if (path == keptPath_) keptPath_.clear();
}

bool ShellNotesDocument::InsertText(const char* text) { return buffer_.InsertText(text, KxEditBuffer::Lines::AsIs); }

}  // namespace pages
