// Listing a folder, as the program's file finder does: entries matching a
// pattern of '*' and '?' compared without regard to ASCII case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FolderEntry {
  std::string name;  // as on disk
  bool isFolder = false;
  int64_t size = 0;  // bytes, 0 for folders
};

// The entries of `folder` (program-style name) whose names match `pattern`,
// sorted by name; "." and ".." are left out. Empty when the folder cannot
// be read.
std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view pattern = "*");

// A file-find name such as "C:\Lib\DATA\*.cdf": the folder part
// and the pattern part, listed as above.
std::vector<FolderEntry> FindFiles(std::string_view findName);

bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace platform
