#include "platform/filename.h"

#include "platform/volumes.h"

#include <array>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

std::array<std::string, 26>& ExplicitRoots() {
  static std::array<std::string, 26> roots;
  return roots;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` spelled like `component` up to ASCII case; the
// smallest such name, so that the choice does not depend on folder order.
std::optional<std::string> FindNoCase(const std::string& folder, std::string_view component) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (EqualsNoCase(name, component) && (!found || name < *found)) found = std::string(name);
  }
  ::closedir(dir);
  return found;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string DriveRoot(char letter) {
  if (!IsDriveLetter(letter)) return {};
  const int index = LowerAscii(letter) - 'a';
  const std::string& root = ExplicitRoots()[static_cast<size_t>(index)];
  if (!root.empty()) return root;
  if (index == 'C' - 'A') return "/";
  if (auto volume = FindVolumeByDrive(static_cast<char>('A' + index)))
    return volume->mountFolder.back() == '/' ? volume->mountFolder : volume->mountFolder + '/';
  return {};
}

void SetDriveRoot(char letter, std::string_view folder) {
  if (!IsDriveLetter(letter)) return;
  std::string root(folder);
  if (!root.empty() && root.back() != '/') root += '/';
  ExplicitRoots()[static_cast<size_t>(LowerAscii(letter) - 'a')] = root;
}

void ClearDriveRoots() {
  for (auto& root : ExplicitRoots()) root.clear();
}

std::string ExactName(std::string_view native) { return std::string(kExactPrefix) + std::string(native); }

bool IsExactName(std::string_view name) { return name.starts_with(kExactPrefix); }

std::string FolderWithSeparator(std::string folder) {
  const char separator = IsExactName(folder) ? '/' : '\\';
  if (!folder.empty() && folder.back() != separator) folder += separator;
  return folder;
}

std::string LeafOf(std::string_view name) {
  const auto cut = IsExactName(name) ? name.rfind('/') : name.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

std::string FolderOf(std::string_view name) {
  const auto cut = IsExactName(name) ? name.rfind('/') : name.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(name.substr(0, cut + 1));
}

std::string NativePath(std::string_view name) {
  // A zero byte would cut the name short when it reaches the system.
  if (name.find('\0') != std::string_view::npos) return {};
  if (IsExactName(name)) {
    name.remove_prefix(kExactPrefix.size());
    return name.starts_with('/') ? std::string(name) : std::string();
  }
  std::string path;
  if (name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0])) {
    path = DriveRoot(name[0]);
    if (path.empty()) return {};  // a drive that stands for nothing names no file
    name.remove_prefix(2);
    while (!name.empty() && IsPathSeparator(name.front())) name.remove_prefix(1);
  } else if (!name.empty() && IsPathSeparator(name.front())) {
    path = "/";
    name.remove_prefix(1);
  }
  // ".." is worked out on the name itself, as the program's own system
  // does: it drops the folder before it and stops at the root, so that a
  // name on a drive never leaves the folder the drive stands for.
  const bool rooted = !path.empty();
  struct Step {
    size_t start;    // where the component begins in `path`
    bool resolving;  // the lookup state before it
    bool up;         // a ".." kept at the front of a relative name
  };
  std::vector<Step> steps;

  bool resolving = true;
  while (!name.empty()) {
    size_t end = 0;
    while (end < name.size() && !IsPathSeparator(name[end])) ++end;
    std::string_view component = name.substr(0, end);
    const bool trailing = end < name.size();
    name.remove_prefix(trailing ? end + 1 : end);
    if (component.empty()) continue;
    if (component == "..") {
      if (!steps.empty() && !steps.back().up) {
        path.resize(steps.back().start);
        resolving = steps.back().resolving;
        steps.pop_back();
        continue;
      }
      if (rooted) continue;
    }

    const Step step{path.size(), resolving, component == ".."};
    std::string spelled(component);
    if (resolving && component != "." && component != ".." && !Exists(path + spelled)) {
      if (auto found = FindNoCase(path, component))
        spelled = *found;
      else
        resolving = false;
    }
    if (component != ".") steps.push_back(step);
    path += spelled;
    if (trailing) path += '/';
  }
  return path;
}

std::string ShownPath(std::string_view name) {
  std::string native = NativePath(name);
  return native.empty() ? std::string(name) : native;
}

}  // namespace platform
