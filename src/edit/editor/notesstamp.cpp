#include "edit/editor/notesstamp.h"

#include <optional>
#include <utility>

#include "edit/editor/notesfileform.h"
#include "platform/fileops.h"
#include "platform/readwholefile.h"

namespace edit {

std::string KnownAs(const std::string& path, std::string_view bytes) {
  const std::string stamp = platform::FileStamp(path);
  return stamp.empty() ? stamp : stamp + " " + std::to_string(NotesDigest(bytes));
}

std::string FileNowAs(const std::string& path, std::string_view as) {
  if (!as.empty() && as.find(' ') == std::string_view::npos) return platform::FileStamp(path);
  std::string bytes;
  if (platform::ReadWholeFile(path, kMaxNotesFile, bytes) != platform::ReadStatus::Ok) return platform::FileStamp(path);
  return KnownAs(path, bytes);
}

NotesFileStatus ReadKnownNotesFile(const std::string& path, const NotesFormat& format, NotesConverter& converter,
                                   std::string& text, NotesFileFacts* facts, std::string& known) {
  // Stamped before the read: a write meanwhile counts as a change.
  const std::string stamp = platform::FileStamp(path);
  std::string bytes;
  // A failure is named as the notes' reader names it.
  if (stamp.empty() || platform::ReadWholeFile(path, kMaxNotesFile, bytes) != platform::ReadStatus::Ok)
    return ReadNotesFile(path, format, converter, text, facts);
  const std::uint64_t digest = NotesDigest(bytes);
  std::optional<std::string> decoded = DecodeNotes(std::move(bytes), format, converter, facts);
  if (!decoded) return NotesFileStatus::ConversionFailed;
  if (decoded->size() > kMaxNotesFile) return NotesFileStatus::TooLarge;
  text = std::move(*decoded);
  known = stamp + " " + std::to_string(digest);
  return NotesFileStatus::Ok;
}

NotesFileStatus WriteKnownNotesFile(const std::string& path, std::string_view text, const NotesFormat& format,
                                    NotesConverter& converter, const SaveInForm& inForm, std::string& known) {
  const NotesFileStatus status = WriteNotesFile(path, text, format, converter, inForm);
  if (status != NotesFileStatus::Ok) return status;
  // The bytes written, made again as the write made them: the file under
  // the name is stamped now, and should another program have replaced it
  // since, its bytes are not these and the next save asks.
  const std::optional<std::string> bytes = EncodeNotes(text, format, converter);
  known = bytes ? KnownAs(path, *bytes) : platform::FileStamp(path) + " ?";
  return status;
}

}  // namespace edit
