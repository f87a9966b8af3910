#include "platform/userfolders.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

std::string AbsoluteOrEmpty(const char* path) { return path && path[0] == '/' ? std::string(path) : std::string(); }

std::string BelowHome(const char* variable, const char* fallback) {
  if (std::string set = AbsoluteOrEmpty(std::getenv(variable)); !set.empty()) return set;
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + fallback;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string HomeFolder() {
  if (std::string home = AbsoluteOrEmpty(std::getenv("HOME")); !home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return AbsoluteOrEmpty(found->pw_dir);
}

std::string ConfigHome() { return BelowHome("XDG_CONFIG_HOME", "/.config"); }

std::string DataHome() { return BelowHome("XDG_DATA_HOME", "/.local/share"); }

std::string StateHome() { return BelowHome("XDG_STATE_HOME", "/.local/state"); }

bool CreatePrivateFolders(const std::string& path) {
  if (path.empty()) return false;
  // Each folder on the way, from the top: mkdir gives the mode itself, so
  // no moment passes in which another user could open one.
  for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string prefix = path.substr(0, at);
    if (prefix.back() != '/' && ::mkdir(prefix.c_str(), 0700) != 0 && !IsFolder(prefix)) return false;
  }
  return ::mkdir(path.c_str(), 0700) == 0 || IsFolder(path);
}

bool FolderTakesFiles(const std::string& folder) {
  if (folder.empty()) return false;
  std::string probe = folder + (folder.back() == '/' ? "" : "/") + ".tavelon-probe-XXXXXX";
  // mkstemp creates with O_EXCL: an existing name, a link included, is
  // never opened.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::string FolderTag(const std::string& folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
  if (error) path = std::filesystem::path(folder).lexically_normal();
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  // FNV-1a: the same on every machine and in every build, as a name kept
  // on disk must be.
  std::uint64_t digest = 0xcbf29ce484222325u;
  for (const unsigned char c : text) digest = (digest ^ c) * 0x100000001b3u;
  char tag[17];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(digest));
  return tag;
}

}  // namespace platform
