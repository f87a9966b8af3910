// Whole-file operations on program-style names (filename.h): existence
// tests, folders, copy, rename and delete.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/atomicfile.h"

namespace platform {

// Exact tests: a file is a regular file (after following links), a folder
// is a folder. Neither is true of the other.
bool FileExists(std::string_view name);
bool FolderExists(std::string_view name);
std::optional<int64_t> FileSize(std::string_view name);
// What tells one version of a regular file from another: its device and
// inode (an atomic save makes a new one), size and time of last write,
// as text; empty when the name holds no regular file.
std::string FileStamp(std::string_view name);
// Whether the two names reach one file (the same device and inode).
bool SameFile(std::string_view a, std::string_view b);

enum class FolderParents { MustExist, Create };
// True when the folder exists afterwards.
bool CreateFolder(std::string_view name, FolderParents parents = FolderParents::MustExist);
// Removes an empty folder.
bool RemoveFolder(std::string_view name);

bool DeleteFile(std::string_view name);

// FailIfExists: the target's name must be free (a link under it counts as
// taken, and is never followed); Replace: a regular file, or the one a link
// names, is replaced (atomicfile.h, WriteTarget).
enum class CopyOverwrite { FailIfExists, Replace };
// Copies the bytes of a regular file. The target appears whole or not at
// all: it is written beside itself and renamed into place (atomicfile.h).
bool CopyFile(std::string_view from, std::string_view to, CopyOverwrite overwrite);
// The same between Linux paths, used as they stand.
bool CopyFile(const LinuxPath& from, const LinuxPath& to, CopyOverwrite overwrite);

// Renames within a file system; fails when `to` exists.
bool MoveFile(std::string_view from, std::string_view to);

}  // namespace platform
