#include "edit/editor/notesstamp.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "edit/editor/notessource.h"
#include "platform/fileops.h"
#include "platform/readwholefile.h"

namespace edit {

namespace {

// A file's stamp with the digest of its bytes; empty when no file was there.
std::string Known(const std::string& stamp, std::uint64_t digest) {
  return stamp.empty() ? stamp : stamp + " " + std::to_string(digest);
}

}  // namespace

std::string KnownAs(const std::string& path, std::string_view bytes) {
  return Known(platform::FileStamp(path), NotesDigest(bytes));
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
  known = Known(stamp, digest);
  return NotesFileStatus::Ok;
}

NotesFileStatus WriteKnownNotesFile(const std::string& path, std::string_view text, const NotesFormat& format,
                                    NotesConverter& converter, const SaveInForm& inForm, std::string& known) {
  std::uint64_t digest = 0;
  SaveInForm withDigest = inForm;
  withDigest.writtenDigest = &digest;
  const NotesFileStatus status = WriteNotesFile(path, text, format, converter, withDigest);
  if (status != NotesFileStatus::Ok) return status;
  // The digest of the bytes written, with the file under the name stamped
  // now: should another program have replaced it since, its bytes are not
  // these and the next save asks.
  known = Known(platform::FileStamp(path), digest);
  return status;
}

}  // namespace edit
