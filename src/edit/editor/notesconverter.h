#pragma once
// The conversions a notes text needs on its way to and from a file of
// another format: converter codes of the conversion core, output sized as
// needed.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/language.h"
#include "foundation/textcells.h"

namespace edit {

class NotesConverter {
 public:
  virtual ~NotesConverter() = default;
  // A string conversion; nullopt when the code fails. `language` is the
  // text's, for the codes that read letters two languages share (code page
  // 1256 has one yeh and one kaf). `sink`, when given, is told the places
  // where the conversion holds nothing back (foundation::SyncSink), in the
  // conversion's own input and output (a file form's header not counted).
  virtual std::optional<std::string> ConvertText(int code, std::string_view text, foundation::Language language,
                                                 foundation::SyncSink* sink = nullptr) = 0;
  // A whole-file conversion: the bytes of the file, with the format's own
  // header first where the format has one; nullopt when the code fails.
  virtual std::optional<std::string> ConvertDocument(int code, std::string_view text, foundation::Language language,
                                                     foundation::SyncSink* sink = nullptr) = 0;
  // The text of a whole file of another format by its import code (its
  // header and document records read); nullopt when the code fails.
  virtual std::optional<std::string> ImportDocument(int code, std::string_view file, foundation::Language language,
                                                    foundation::SyncSink* sink = nullptr) = 0;
  // Whether the code's file has a form of its own (a header, a document) and
  // so is written and read whole, never line by line.
  virtual bool WholeFile(int code) = 0;
  // Whether `file` begins as a file of the code's form of its own does (an
  // MLS header, a Zarnegar document or language-marked text): one that does
  // not is looked at as any file of bytes before its import reads it.
  virtual bool BeginsInFileForm(int, std::string_view) { return true; }
  // Whether the code's file is code page 1256 text, whose conversion turns
  // every bracket round.
  virtual bool CodePageText(int) { return false; }
  // Storage text as UTF-8, the way the code page's export writes it (numbers
  // in reading order, brackets turned) but every letter the text's own, its
  // letters shared by two languages read as `letters`'; nullopt when there
  // is no such conversion. The places a `sink` is told are those of the
  // conversion before its CR LF become LF: a caller that follows them gives
  // text without line ends.
  virtual std::optional<std::string> StorageToUtf8(std::string_view, foundation::Language,
                                                   foundation::SyncSink* = nullptr) {
    return std::nullopt;
  }
};

}  // namespace edit
