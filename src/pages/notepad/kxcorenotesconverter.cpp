/*
 * Converts notes text by the core, or whole documents by a writer once one is set; nullopt means
 * refused.
 */
#include "pages/notepad/kxcorenotesconverter.h"

#include <utility>

KxCoreNotesConverter::KxCoreNotesConverter(KxConverter& converter) : converter_(converter) {}

std::optional<std::string> KxCoreNotesConverter::ConvertText(int code, std::string_view text) {
  std::string out;
  // Any result but kConvRefused counts as success, and out is returned as filled.
  if (converter_.ConvertString(text, out, code, 0, 0, 0) == KxConverter::kConvRefused) return std::nullopt;
  return out;
}

std::optional<std::string> KxCoreNotesConverter::ConvertDocument(int code, std::string_view text) {
  if (writer_) {
    std::string file;
    if (!writer_(code, text, file)) return std::nullopt;
    return file;
  }
  // Without a writer, code 44 gives nullopt here, while 5 falls to the default and reaches
  // ConvertText.
  if (HasFileForm(code)) return std::nullopt;
  return ConvertText(code, text);
}

bool KxCoreNotesConverter::HasFileForm(int code) {
  switch (code) {
    case 4: case 11: case 37: case 61: case 73:  // "/Far/" first
    case 44:                                     // the MLS header
    case 55:                                     // a Zarnegar document
      return true;
    default:
      return false;
  }
}
