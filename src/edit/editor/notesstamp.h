#pragma once
// A notes file as the notes know it: its stamp (device, inode, size, time
// of last write) and the digest of its bytes, which tells a write that kept
// the size and the time (a copy that keeps times, a write within the
// clock's tick). The notes take it from the bytes they read or wrote, with
// the stamp taken at that moment: a file another program writes after
// them is never taken for theirs, and no save reads its file back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "edit/editor/notesfile.h"
#include "platform/readwholefile.h"

namespace edit {

// The file `path` holding `bytes`, stamped as it is now; empty when no file
// is there.
std::string KnownAs(const std::string& path, std::string_view bytes);
// The file as it is now, read whole: what a save compares with what the
// notes know. `as` is a stamp the notes kept: one of an older run, without
// the digest, is matched by the stamp alone.
std::string FileNowAs(const std::string& path, std::string_view as = {});

// The file `path` read whole, once: its bytes, and `known`, the file as
// KnownAs stamps it (stamped before the read, so that a write meanwhile
// counts as a change); `known` empty when no file is there.
platform::ReadStatus ReadFileAsKnown(const std::string& path, std::string& bytes, std::string& known);
// Whether the file known now as `now` is the one the notes kept as `as`:
// one of an older run's, without the digest, by its stamp alone.
bool KnownAsBefore(std::string_view now, std::string_view as);
// The digest of the bytes a file was known by (KnownAs); none in a stamp
// of an older run, which has none.
std::optional<std::uint64_t> DigestKnown(std::string_view known);

// ReadNotesFile and WriteNotesFile, with `known` set to the file as read or
// as written (left as it was on a failure).
NotesFileStatus ReadKnownNotesFile(const std::string& path, const NotesFormat& format, NotesConverter& converter,
                                   std::string& text, NotesFileFacts* facts, std::string& known);
NotesFileStatus WriteKnownNotesFile(const std::string& path, std::string_view text, const NotesFormat& format,
                                    NotesConverter& converter, const SaveInForm& inForm, std::string& known);

}  // namespace edit
