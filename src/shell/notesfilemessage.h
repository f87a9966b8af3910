#pragma once
// The message that tells what became of an open or a save of the notes: a
// file not found, one the user may not read or write, a pipe or a device,
// a full disk each say so, rather than one word for every failure.
#include <string>
#include <string_view>
#include <vector>

#include "edit/editor/notesfile.h"
#include "edit/editor/notestypeloss.h"

namespace shell {

enum class NotesFileWay { Open, Save };

// The interface text entry (shell::text) for `status`; 0 for Ok.
int NotesFileMessage(edit::NotesFileStatus status, NotesFileWay way);
// The entry that says what an opened file seemed to be when its type could
// not read it whole; 0 for a file read whole.
int NotesFileLookMessage(edit::FileLook look);
// The question before a save under the notes' name replaces a file read
// with `look` (edit::ReadInPart): one whose type lost part of it in the
// reading, or one whose bytes read as text of another kind too, which
// loses nothing but takes what was put in as the chosen type's bytes.
// 0 for a file read whole.
int NotesReplaceQuestion(edit::FileLook look);
// The question before a save under the notes' name writes otherwise what
// the file cannot hold (`unkept`, edit::Unkept): the Persian and
// Arabic-Indic digits a code page file holds as ASCII digits are named as
// written so, the other characters as written as '?' or left out.
std::string UnkeptQuestion(std::u32string_view unkept);
// Characters the notes cannot hold, named by their codes ("U+200F, U+00E9")
// as many as one line of the message box holds: the box draws Latin text
// in ASCII alone.
std::string CharacterNames(std::u32string_view characters);
// The same on as many lines as the names take, up to a box's worth.
std::vector<std::string> CharacterNameLines(std::u32string_view characters);
// The question before a save in a type that cannot hold all the notes hold:
// what it would lose, a line each, in the interface's language.
std::string NotesLossQuestion(const edit::NotesLosses& losses);

}  // namespace shell
