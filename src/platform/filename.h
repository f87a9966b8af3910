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
// zero byte names no file (empty result).
std::string NativePath(std::string_view name);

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
