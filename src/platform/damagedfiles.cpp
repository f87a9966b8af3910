#include "platform/damagedfiles.h"

#include <sys/stat.h>

#include <map>
#include <set>
#include <utility>

#include "platform/filename.h"
#include "platform/fileops.h"

namespace platform {
namespace {

constexpr std::string_view kCopyTail = ".bad";

std::function<void(const std::string&)>& Listener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

std::function<void(const std::string&)>& RefusedListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

// The copies made this run, by the file's path: a store that reads the same
// damaged file again before it replaced it keeps it once.
std::map<std::string, std::string>& Kept() {
  static std::map<std::string, std::string> kept;
  return kept;
}

std::set<std::string>& Refused() {
  static std::set<std::string> refused;
  return refused;
}

bool NameTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Makes a copy of `file` by `write` (which never replaces) under the first
// free copy name. A name taken meanwhile by another writer is passed by.
template <class Write>
std::string KeepUnderFreeName(const LinuxPath& file, Write write) {
  if (file.path.empty()) return {};
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const std::string copy = DamagedCopyName(file.path, n);
    if (NameTaken(copy)) continue;
    if (write(LinuxPath{copy})) return copy;
    if (!NameTaken(copy)) return {};
  }
  return {};
}

// Keeps the store's file `name` once a run by `keep`, and tells the
// listener the first time.
template <class Keep>
std::string KeepOnce(std::string_view name, Keep keep) {
  const std::string path = NativePath(name);
  if (path.empty()) return {};
  if (const auto found = Kept().find(path); found != Kept().end()) return found->second;
  const std::string copy = keep(LinuxPath{path});
  if (copy.empty()) return {};
  Kept().emplace(path, copy);
  if (Listener()) Listener()(copy);
  return copy;
}

}  // namespace

std::string DamagedCopyName(std::string_view file, int n) {
  std::string name(file);
  if (n > 1) name += "." + std::to_string(n);
  return name + std::string(kCopyTail);
}

std::string_view FileOfDamagedCopy(std::string_view name) {
  if (!name.ends_with(kCopyTail)) return {};
  name.remove_suffix(kCopyTail.size());
  // "<file>.<n>" with n from 2 up, written without leading zeros.
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos && dot + 1 < name.size()) {
    const std::string_view number = name.substr(dot + 1);
    const bool numbered = number.size() <= 2 && number[0] >= '1' && number[0] <= '9' &&
                          (number.size() == 1 || (number[1] >= '0' && number[1] <= '9')) && number != "1";
    if (numbered) name = name.substr(0, dot);
  }
  return name;
}

std::string KeepBadCopy(LinuxPath file) {
  return KeepUnderFreeName(
      file, [&file](const LinuxPath& copy) { return CopyFile(file, copy, CopyOverwrite::FailIfExists); });
}

std::string KeepBadBytes(LinuxPath file, std::string_view bytes) {
  return KeepUnderFreeName(file, [bytes](const LinuxPath& copy) {
    AtomicFile out(copy, WriteTarget::NewName);
    return out.Write(bytes) && out.Commit();
  });
}

std::string KeepDamagedFile(std::string_view name) {
  return KeepOnce(name, [](const LinuxPath& file) {
    return KeepUnderFreeName(file,
                             [&file](const LinuxPath& copy) { return RenameWithoutReplacing(file.path, copy.path); });
  });
}

void SetDamagedFileListener(std::function<void(const std::string& badCopy)> listener) {
  Listener() = std::move(listener);
  // A new listener starts a new run (tests make one main window after another).
  ForgetKeptDamagedFiles();
}

std::string KeepDamagedBytes(std::string_view name, std::string_view bytes) {
  return KeepOnce(name, [bytes](LinuxPath file) { return KeepBadBytes(std::move(file), bytes); });
}

void TellRefusedFile(std::string_view name) {
  const std::string path = NativePath(name);
  if (path.empty() || !Refused().insert(path).second) return;
  if (RefusedListener()) RefusedListener()(path);
}

void SetRefusedFileListener(std::function<void(const std::string& path)> listener) {
  RefusedListener() = std::move(listener);
  Refused().clear();
}

void ForgetKeptDamagedFiles() {
  Kept().clear();
  Refused().clear();
}

}  // namespace platform
