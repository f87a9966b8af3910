#include "platform/damagedfiles.h"

#include <map>
#include <utility>

#include "platform/filename.h"
#include "platform/fileops.h"

namespace platform {
namespace {

std::function<void(const std::string&)>& Listener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

// The copies made this run, by the file's path: a store that reads the same
// damaged file again before it replaced it keeps it once.
std::map<std::string, std::string>& Kept() {
  static std::map<std::string, std::string> kept;
  return kept;
}

}  // namespace

bool KeepBadCopy(LinuxPath file) {
  if (file.path.empty()) return false;
  return CopyFile(file, LinuxPath{file.path + ".bad"}, CopyOverwrite::Replace);
}

std::string KeepDamagedFile(std::string_view name) {
  const std::string path = NativePath(name);
  if (path.empty()) return {};
  if (const auto found = Kept().find(path); found != Kept().end()) return found->second;
  if (!KeepBadCopy(LinuxPath{path})) return {};
  const std::string copy = path + ".bad";
  Kept().emplace(path, copy);
  if (Listener()) Listener()(copy);
  return copy;
}

void SetDamagedFileListener(std::function<void(const std::string& badCopy)> listener) {
  Listener() = std::move(listener);
  // A new listener starts a new run (tests make one main window after another).
  Kept().clear();
}

}  // namespace platform
