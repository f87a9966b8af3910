#include "pages/notepad/shellnotesdocument.h"

#include <filesystem>
#include <functional>
#include <string_view>

#include "edit/kxtabeditor.h"

namespace pages {

ShellNotesDocument::ShellNotesDocument(platform::Profile& profile)
    : buffer_("EdData", KxEditBuffer::Direction::RightToLeft, profile, converter_) {}

bool ShellNotesDocument::SaveAs(const std::string& path, int fileType, bool reverseLines) {
  return buffer_.SaveAs(path, fileType, reverseLines ? KxEditBuffer::Lines::Reversed : KxEditBuffer::Lines::AsIs);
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
  const std::string name = buffer_.GetFileName(true);
  const std::size_t digest = std::hash<std::string_view>{}(text) ^
                             (std::hash<std::string>{}(name)*31 + static_cast<std::size_t>(buffer_.GetFileType()) * 2 +
                              (buffer_.GetReverseLines() ? 1 : 0));
  std::error_code error;
  if (path == keptPath_ && digest == keptDigest_ && std::filesystem::is_regular_file(path, error)) return true;
  if (!buffer_.KeepUnsaved(path, text)) return false;
  keptPath_ = path;
  keptDigest_ = digest;
  return true;
}

void ShellNotesDocument::ForgetKept(const std::string& path) {
  buffer_.ForgetKept(path);
  if (path == keptPath_) keptPath_.clear();
}

bool ShellNotesDocument::InsertText(const char* text) { return buffer_.InsertText(text, KxEditBuffer::Lines::AsIs); }

}  // namespace pages
