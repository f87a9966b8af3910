#pragma once
// A notes file as the notes know it: its stamp (device, inode, size, time
// of last write) and the digest of its bytes, which tells a write that kept
// the size and the time (a copy that keeps times, a write within the
// clock's tick). The notes take it from the bytes they read or wrote, with
// the stamp taken at that moment: a file another program writes after
// them is never taken for theirs, and no save reads its file back.
#include <string>
#include <string_view>

#include "edit/editor/notesfile.h"

namespace edit {

// The file `path` holding `bytes`, stamped as it is now; empty when no file
// is there.
std::string KnownAs(const std::string& path, std::string_view bytes);
// The file as it is now, read whole: what a save compares with what the
// notes know. `as` is a stamp the notes kept: one of an older run, without
// the digest, is matched by the stamp alone.
std::string FileNowAs(const std::string& path, std::string_view as = {});

// ReadNotesFile and WriteNotesFile, with `known` set to the file as read or
// as written (left as it was on a failure).
NotesFileStatus ReadKnownNotesFile(const std::string& path, const NotesFormat& format, NotesConverter& converter,
                                   std::string& text, NotesFileFacts* facts, std::string& known);
NotesFileStatus WriteKnownNotesFile(const std::string& path, std::string_view text, const NotesFormat& format,
                                    NotesConverter& converter, const SaveInForm& inForm, std::string& known);

}  // namespace edit
