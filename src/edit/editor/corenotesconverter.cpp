#include "edit/editor/corenotesconverter.h"

#include "convert/codetable.h"
#include "convert/legacy/fileconverter.h"

namespace edit {

CoreNotesConverter::CoreNotesConverter(KxConverter& converter) : converter_(converter) {}

std::optional<std::string> CoreNotesConverter::ConvertText(int code, std::string_view text) {
  std::string out;
  if (converter_.ConvertString(text, out, code, 0, 0, 0) == KxConverter::kConvRefused) return std::nullopt;
  return out;
}

std::optional<std::string> CoreNotesConverter::ConvertDocument(int code, std::string_view text) {
  std::string file;
  conv::FileConverter conversion(converter_);
  if (conversion.ConvertToBytes(text, file, code) != conv::ConvFileStatus::Ok) return std::nullopt;
  return file;
}

std::optional<std::string> CoreNotesConverter::ImportDocument(int code, std::string_view file) {
  std::string text;
  conv::FileConverter conversion(converter_);
  if (conversion.ConvertBytes(file, text, code) != conv::ConvFileStatus::Ok) return std::nullopt;
  return text;
}

bool CoreNotesConverter::WholeFile(int code) { return conv::CodeTable::HasFileForm(code); }

bool CoreNotesConverter::CodePageText(int code) { return conv::CodeTable::IsCodePageText(code); }

}  // namespace edit
