/*
 * Picks the temporary folder and creates uniquely named empty files in a given folder, leaving
 * their removal to the caller.
 */
#include "platform/tempfiles.h"

#include "platform/filename.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string TempFolder() {
  std::string folder = "/tmp";
  if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') {
    struct stat st;
    if (::stat(tmp, &st) == 0 && S_ISDIR(st.st_mode)) folder = tmp;
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::optional<std::string> CreateTempFile(std::string_view folder, std::string_view prefix) {
  std::string path = NativePath(folder);
  if (path.empty()) return std::nullopt;
  if (path.back() != '/') path += '/';
  // A separator in the prefix would move the file to another folder, and a NUL would cut the name
  // short for the C call below.
  for (char c : prefix) {
    if (IsPathSeparator(c) || c == '\0') return std::nullopt;
  }
  constexpr std::string_view suffix = ".tmp";
  path += prefix;
  path += "XXXXXX";
  path += suffix;
  // The suffix length (4) tells mkstemps where the six X's end; it overwrites them in place, so
  // path then holds the real name.
  const int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return path;
}

}  // namespace platform
