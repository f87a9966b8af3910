/*
 * Lists folders and filters the names with a wildcard pattern. FindFiles splits a combined name
 * into folder and pattern and passes both to ListFolder, which resolves the folder, reads it, asks
 * stat about the matches and sorts them.
 */
#include "platform/folderlist.h"

#include "platform/filename.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

// On a mismatch the last star takes one more character and the walk resumes behind it. With
// "*.cdf" on "a.b.cdf", the first '.' matches but 'b' is not 'c', so the star grows to "a." and
// later to "a.b", where the rest fits.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy walk with one back-track point: the last star seen.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || (pattern[p] != '*' && LowerAscii(pattern[p]) == LowerAscii(name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view pattern) {
  std::vector<FolderEntry> entries;
  std::string path = NativePath(folder);
  if (path.empty()) return entries;
  if (path.back() != '/') path += '/';
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !MatchesPattern(name, pattern)) continue;
    FolderEntry item;
    item.name = std::string(name);
    struct stat st;
    // An entry that stat cannot reach, such as a dangling link, stays in the list as a file of
    // size 0.
    if (::stat((path + item.name).c_str(), &st) == 0) {
      item.isFolder = S_ISDIR(st.st_mode);
      item.size = item.isFolder ? 0 : st.st_size;
    }
    entries.push_back(std::move(item));
  }
  ::closedir(dir);
  // Byte order, so "B" comes before "a"; readdir itself promises no order.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

std::vector<FolderEntry> FindFiles(std::string_view findName) {
  // The cut falls after the last separator or after a leading drive: "C:*.fon" gives "C:" and
  // "*.fon".
  size_t cut = findName.size();
  while (cut > 0 && !IsPathSeparator(findName[cut - 1]) && !(cut == 2 && findName[1] == ':')) --cut;
  std::string_view folder = findName.substr(0, cut);
  std::string_view pattern = findName.substr(cut);
  return ListFolder(folder.empty() ? std::string_view(".") : folder, pattern.empty() ? "*" : pattern);
}

}  // namespace platform
