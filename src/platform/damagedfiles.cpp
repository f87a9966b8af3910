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

// Keeps the store's file `name` once a run by `keep`, and tells the
// listener the first time.
template <class Keep>
std::string KeepOnce(std::string_view name, Keep keep) {
  const std::string path = NativePath(name);
  if (path.empty()) return {};
  if (const auto found = Kept().find(path); found != Kept().end()) return found->second;
  if (!keep(LinuxPath{path})) return {};
  const std::string copy = path + ".bad";
  Kept().emplace(path, copy);
  if (Listener()) Listener()(copy);
  return copy;
}

}  // namespace

bool KeepBadCopy(LinuxPath file) {
  if (file.path.empty()) return false;
  return CopyFile(file, LinuxPath{file.path + ".bad"}, CopyOverwrite::Replace);
}

std::string KeepDamagedFile(std::string_view name) { return KeepOnce(name, KeepBadCopy); }

void SetDamagedFileListener(std::function<void(const std::string& badCopy)> listener) {
  Listener() = std::move(listener);
  // A new listener starts a new run (tests make one main window after another).
  ForgetKeptDamagedFiles();
}

std::string KeepDamagedBytes(std::string_view name, std::string_view bytes) {
  return KeepOnce(name, [bytes](LinuxPath file) { return KeepBadBytes(std::move(file), bytes); });
}

bool KeepBadBytes(LinuxPath file, std::string_view bytes) {
  if (file.path.empty()) return false;
  AtomicFile out(LinuxPath{file.path + ".bad"});
  return out.Write(bytes) && out.Commit();
}

void ForgetKeptDamagedFiles() { Kept().clear(); }

}  // namespace platform
