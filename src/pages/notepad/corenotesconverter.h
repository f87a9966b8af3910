// The notes document's conversions done by the conversion core: a code the
// core has no converter for is refused, and so the save fails.
//
// A file type whose file form is more than the converted text (the MLS
// header, the "/Far/" of the language-marked exports, the Zarnegar
// document) needs the core's whole-file writer; until one is installed with
// SetDocumentWriter those codes are refused rather than written without it.
#pragma once

#include <functional>

#include "convert/kxconvrt.h"
#include "pages/notepad/notesconverter.h"

namespace pages {

class CoreNotesConverter final : public NotesConverter {
 public:
  // Writes the whole file of `text` in the format of `code`; false when the
  // code cannot be written.
  using DocumentWriter = std::function<bool(int code, std::string_view text, std::string& file)>;

  explicit CoreNotesConverter(KxConverter& converter = KxConverter::Program());

  std::optional<std::string> ConvertText(int code, std::string_view text) override;
  std::optional<std::string> ConvertDocument(int code, std::string_view text) override;

  // Takes over the whole-file form of every code; an empty writer restores
  // the plain string conversion.
  void SetDocumentWriter(DocumentWriter writer) { writer_ = std::move(writer); }

  // Codes whose file begins with a header or is a structured document.
  static bool HasFileForm(int code);

 private:
  KxConverter& converter_;
  DocumentWriter writer_;
};

}  // namespace pages
