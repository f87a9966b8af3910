#include "pages/notepad/shellnotesdocument.h"

namespace pages {

ShellNotesDocument::ShellNotesDocument(platform::Profile& profile)
    : buffer_("EdData", KxEditBuffer::Direction::RightToLeft, profile, converter_) {}

bool ShellNotesDocument::SaveAs(const std::string& path, int fileType, bool reverseLines) {
  return buffer_.SaveAs(path, fileType, reverseLines ? KxEditBuffer::Lines::Reversed : KxEditBuffer::Lines::AsIs);
}

bool ShellNotesDocument::InsertText(const char* text) { return buffer_.InsertText(text, KxEditBuffer::Lines::AsIs); }

}  // namespace pages
