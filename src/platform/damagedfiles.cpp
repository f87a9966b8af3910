#include "platform/damagedfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>

#include "platform/filename.h"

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
  const int in = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  AtomicFile out(LinuxPath{file.path + ".bad"});
  char buffer[1 << 16];
  bool read = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    read = n >= 0;
    if (n <= 0 || !out.Write(buffer, static_cast<std::size_t>(n))) break;
  }
  ::close(in);
  return read && out.Commit();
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
