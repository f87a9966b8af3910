/*
 * Carries out the notes' conversions with a shared converter, either on plain text or on whole
 * files. The calls that use it first attach the caller's sync sink, then run the conversion with a
 * language option suited to the code, and detach the sink on return. A failed conversion comes
 * back as an empty optional, which differs from a successful but empty text.
 */
#include "edit/editor/corenotesconverter.h"

#include "convert/clipboardtext.h"
#include "convert/codetable.h"
#include "convert/legacy/fileconverter.h"

namespace edit {

namespace {

// The option word of a code: the text's language where the code reads one.
int OptionOf(int code, foundation::Language language) {
  // Codes that take no language get 0, whatever language the caller passed.
  return conv::CodeTable::TakesLanguage(code) ? foundation::StoredLanguage(foundation::TextLanguageOf(language)) : 0;
}

// The converter tells `sink` its places while this lives.
class Told {
 public:
  Told(KxConverter& converter, foundation::SyncSink* sink) : converter_(converter) { converter_.SetSyncSink(sink); }
  // Runs on each way out of the caller, so the converter does not keep a pointer to a sink that
  // may be gone. It sets null rather than the earlier sink, so two of these must not be nested on
  // one converter.
  ~Told() { converter_.SetSyncSink(nullptr); }
  // A copy would detach the sink as soon as it was destroyed, while the original was still in use.
  Told(const Told&) = delete;
  Told& operator=(const Told&) = delete;

 private:
  KxConverter& converter_;
};

}  // namespace

// The converter is held by reference and must outlive this object.
CoreNotesConverter::CoreNotesConverter(KxConverter& converter) : converter_(converter) {}

std::optional<std::string> CoreNotesConverter::ConvertText(int code, std::string_view text,
                                                           foundation::Language language, foundation::SyncSink* sink) {
  // Needs a name: an unnamed temporary would be destroyed at the end of this line, before the
  // conversion starts.
  const Told told(converter_, sink);
  std::string out;
  // Only a refusal counts as failure here; with other results the text is returned as it stands in
  // out.
  if (converter_.ConvertString(text, out, code, OptionOf(code, language), 0, 0) == KxConverter::kConvRefused)
    return std::nullopt;
  return out;
}

std::optional<std::string> CoreNotesConverter::ConvertDocument(int code, std::string_view text,
                                                               foundation::Language language,
                                                               foundation::SyncSink* sink) {
  const Told told(converter_, sink);
  std::string file;
  conv::FileConverter conversion(converter_);
  if (conversion.ConvertToBytes(text, file, code, OptionOf(code, language)) != conv::ConvFileStatus::Ok)
    return std::nullopt;
  return file;
}

std::optional<std::string> CoreNotesConverter::ImportDocument(int code, std::string_view file,
                                                              foundation::Language language,
                                                              foundation::SyncSink* sink) {
  const Told told(converter_, sink);
  std::string text;
  conv::FileConverter conversion(converter_);
  if (conversion.ConvertBytes(file, text, code, conv::ConvLineMode::Whole, OptionOf(code, language)) !=
      conv::ConvFileStatus::Ok)
    return std::nullopt;
  return text;
}

bool CoreNotesConverter::WholeFile(int code) { return conv::CodeTable::HasFileForm(code); }

bool CoreNotesConverter::BeginsInFileForm(int code, std::string_view file) {
  return conv::CodeTable::BeginsInFileForm(code, file);
}

bool CoreNotesConverter::CodePageText(int code) { return conv::CodeTable::IsCodePageText(code); }

std::optional<std::string> CoreNotesConverter::StorageToUtf8(std::string_view text, foundation::Language letters,
                                                             foundation::SyncSink* sink) {
  // This conversion takes the sink as an argument and does not use converter_, so nothing has to
  // be attached.
  return conv::StorageToClipboardUtf8(text, letters, sink);
}

}  // namespace edit
