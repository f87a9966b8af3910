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

platform::ReadStatus ReadFileAsKnown(const std::string& path, std::string& bytes, std::string& known) {
  known.clear();
  const std::string stamp = platform::FileStamp(path);
  const platform::ReadStatus status = platform::ReadWholeFile(path, kMaxNotesFile, bytes);
  if (status == platform::ReadStatus::Ok) known = Known(stamp, NotesDigest(bytes));
  // (A file there that cannot be read is known by its stamp alone.)
  else if (status != platform::ReadStatus::Missing)
    known = platform::FileStamp(path);
  return status;
}

bool KnownAsBefore(std::string_view now, std::string_view as) {
  if (!as.empty() && as.find(' ') == std::string_view::npos) return now.substr(0, now.find(' ')) == as;
  return now == as;
}

std::optional<std::uint64_t> DigestKnown(std::string_view known) {
  const std::size_t space = known.rfind(' ');
  if (space == std::string_view::npos || space + 1 == known.size()) return std::nullopt;
  std::uint64_t digest = 0;
  for (const char c : known.substr(space + 1)) {
    if (c < '0' || c > '9' || digest > (~std::uint64_t{0} - 9) / 10) return std::nullopt;
    digest = digest * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return digest;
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
  std::optional<std::string> decoded = DecodeNotes(std::move(bytes), format, converter, facts, digest);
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
