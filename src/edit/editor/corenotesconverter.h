#pragma once
// The notes conversions done by the conversion core and the converters of
// the older word processors: a code the program has no converter for is
// refused, and so the save or the load fails. File forms (the MLS header,
// the "/Far/" of the language-marked exports, the Zarnegar document) are
// written and read by the whole-file conversion.
#include "convert/kxconvrt.h"
#include "edit/editor/notesconverter.h"

namespace edit {

class CoreNotesConverter final : public NotesConverter {
 public:
  explicit CoreNotesConverter(KxConverter& converter = KxConverter::Program());

  std::optional<std::string> ConvertText(int code, std::string_view text, foundation::Language language,
                                         foundation::SyncSink* sink = nullptr) override;
  std::optional<std::string> ConvertDocument(int code, std::string_view text, foundation::Language language,
                                             foundation::SyncSink* sink = nullptr) override;
  std::optional<std::string> ImportDocument(int code, std::string_view file, foundation::Language language,
                                            foundation::SyncSink* sink = nullptr) override;
  bool WholeFile(int code) override;
  bool BeginsInFileForm(int code, std::string_view file) override;
  bool CodePageText(int code) override;
  std::optional<std::string> StorageToUtf8(std::string_view text, foundation::Language letters,
                                           foundation::SyncSink* sink = nullptr) override;

 private:
  KxConverter& converter_;
};

}  // namespace edit
