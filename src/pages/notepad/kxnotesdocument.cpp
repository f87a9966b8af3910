/*
 * Joins the edit buffer to its converter and passes saves and inserted text on to the buffer.
 */
#include "pages/notepad/kxnotesdocument.h"

#include "convert/legacy/kxconvfile.h"

KxNotesDocument::KxNotesDocument(platform::Profile& profile)
    : buffer_("EdData", KxEditBuffer::Direction::RightToLeft, profile, converter_) {
  // The buffer holds converter_ by reference, so the writer set here serves it too.
  converter_.SetDocumentWriter(ConvWriteDocument);
}

bool KxNotesDocument::SaveAs(const std::string& path, int fileType, bool reverseLines) {
  return buffer_.SaveAs(path, fileType, reverseLines ? KxEditBuffer::Lines::Reversed : KxEditBuffer::Lines::AsIs);
}

bool KxNotesDocument::InsertText(const char* text) { return buffer_.InsertText(text, KxEditBuffer::Lines::AsIs); }
