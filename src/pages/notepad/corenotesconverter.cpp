/*
 * Turns notes text into a code's string or whole-file form, with a refusal by the core or the
 * writer answered as nullopt.
 */
#include "pages/notepad/corenotesconverter.h"

#include <utility>

#include "convert/codetable.h"

namespace pages {

CoreNotesConverter::CoreNotesConverter(KxConverter& converter) : converter_(converter) {}

std::optional<std::string> CoreNotesConverter::ConvertText(int code, std::string_view text) {
  std::string out;
  if (converter_.ConvertString(text, out, code, 0, 0, 0) == KxConverter::kConvRefused) return std::nullopt;
  return out;
}

std::optional<std::string> CoreNotesConverter::ConvertDocument(int code, std::string_view text) {
  // An installed writer's answer is final: its false ends in nullopt, with no fall back to
  // ConvertText even for plain codes.
  if (writer_) {
    std::string file;
    if (!writer_(code, text, file)) return std::nullopt;
    return file;
  }
  if (HasFileForm(code)) return std::nullopt;
  return ConvertText(code, text);
}

bool CoreNotesConverter::HasFileForm(int code) { return conv::CodeTable::HasFileForm(code); }

}  // namespace pages
