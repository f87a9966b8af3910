// File names as the program builds them: backslashes, drive letters ("C:"),
// a base folder in front. This is the one place where such a name becomes a
// Linux path, so that every other file piece takes program-style names.
#pragma once

#include "platform/nocase.h"

#include <string>
#include <string_view>

namespace platform {

// The Linux path for a program-style name. Backslashes and slashes both
// separate folders; "X:" at the start stands for the root folder of drive X
// (see DriveRoot). Every component that exists on disk is matched without
// regard to ASCII case, the exact spelling winning; from the first component
// that exists in no spelling on, the rest is kept as given, so names of files
// about to be created come out as written. ".." drops the folder before it
// and never climbs above the root or the drive's folder. A name holding a
// zero byte names no file (empty result). An exact name (below) is the
// Linux path it holds, as it stands.
std::string NativePath(std::string_view name);

// An exact name: "\\?\" and an absolute Linux path. It names that path
// and no other: nothing in it is cut at '\', no ".." is worked out and no
// case is matched. Names that came from the file system or that the user
// typed travel in this form wherever the program-style form would lead
// NativePath to another file (a '\' inside a name, a spelling that case
// matching would take for another one); the program's own names never
// begin so.
inline constexpr std::string_view kExactPrefix = "\\\\?\\";
std::string ExactName(std::string_view native);
bool IsExactName(std::string_view name);
// Where the names in a folder named `folder` (either form) begin: the
// folder with its separator ('/' in an exact name, '\' otherwise).
std::string FolderWithSeparator(std::string folder);
// The part of a name after its last separator, and the folder before it
// with that separator.
std::string LeafOf(std::string_view name);
std::string FolderOf(std::string_view name);

// A program-style name as the user's system writes it, for messages; the
// name as given when it names no file (it holds a zero byte).
std::string ShownPath(std::string_view name);

// The folder that drive letter `letter` stands for, with a trailing '/'.
// Set explicitly with SetDriveRoot; otherwise C: is the root folder and the
// other letters are the mounted volumes (volumes.h). Empty when unknown.
std::string DriveRoot(char letter);

// Maps drive `letter` onto `folder` (an empty folder removes the mapping).
void SetDriveRoot(char letter, std::string_view folder);
void ClearDriveRoots();

// True for the separators of program-style names.
constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace platform
