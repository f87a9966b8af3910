#include "platform/atomicfile.h"

#include "platform/filename.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::time_t kStaleSeconds = 60;

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(salt % 100000) + "-" + std::to_string(counter++);
}

// The writer's process of a temporary named by UniqueSuffix after `leaf`,
// or 0 when `name` is not such a name.
long TemporaryWriter(std::string_view name, std::string_view leaf) {
  if (name.size() <= leaf.size() + kTempMark.size() || name.substr(0, leaf.size()) != leaf ||
      name.substr(leaf.size(), kTempMark.size()) != kTempMark)
    return 0;
  std::string_view rest = name.substr(leaf.size() + kTempMark.size());
  long numbers[3] = {};
  for (int i = 0; i < 3; ++i) {
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9')
      numbers[i] = numbers[i] * 10 + (rest[digits++] - '0');
    if (digits == 0 || (i < 2 ? digits >= rest.size() || rest[digits] != '-' : digits != rest.size())) return 0;
    rest.remove_prefix(i < 2 ? digits + 1 : digits);
  }
  return numbers[0];
}

// Signal 0 only asks whether the process exists; a number no process can
// have is never handed to kill (a negative one names a process group).
bool ProcessGone(long pid) {
  if (pid <= 0 || pid > 0x3FFFFFFF || pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes folder/name when it is a stale temporary of `leaf`.
bool SweepEntry(const std::string& folder, std::string_view name, std::string_view leaf) {
  if (!ProcessGone(TemporaryWriter(name, leaf))) return false;
  const std::string path = folder + "/" + std::string(name);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (std::time(nullptr) - st.st_mtime < kStaleSeconds) return false;
  return ::unlink(path.c_str()) == 0;
}

// Calls visit with each entry name of the folder.
template <class Visit>
void ForEachEntry(const std::string& folder, Visit&& visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) visit(std::string_view(entry->d_name));
  ::closedir(dir);
}

}  // namespace

int SweepStaleTemporaries(std::string_view name) { return SweepStaleTemporaries(LinuxPath{NativePath(name)}); }

int SweepStaleTemporaries(LinuxPath target) {
  const std::string& path = target.path;
  const std::size_t slash = path.find_last_of('/');
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  if (leaf.empty()) return 0;
  const std::string folder = FolderOf(path);
  int removed = 0;
  ForEachEntry(folder, [&](std::string_view name) { removed += SweepEntry(folder, name, leaf) ? 1 : 0; });
  return removed;
}

int SweepStaleTemporaries(std::string_view folderName, const std::function<bool(std::string_view leaf)>& owns) {
  const std::string folder = NativePath(folderName);
  int removed = 0;
  ForEachEntry(folder, [&](std::string_view name) {
    // The last mark: what follows it is the suffix, what precedes it the leaf.
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return;
    const std::string_view leaf = name.substr(0, mark);
    if (owns(leaf) && SweepEntry(folder, name, leaf)) ++removed;
  });
  return removed;
}

AtomicFile::AtomicFile(std::string_view name) : AtomicFile(LinuxPath{NativePath(name)}) {}

AtomicFile::AtomicFile(LinuxPath target) : target_(std::move(target.path)) {
  if (target_.empty() || target_.back() == '/') {
    Fail("no file name", ENOENT);
    return;
  }
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = target_ + UniqueSuffix();
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_.clear();
    Fail("cannot create a temporary file beside it", errno);
    return;
  }
  // A replaced file keeps its permissions.
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
}

AtomicFile::~AtomicFile() {
  if (!committed_) Discard();
}

void AtomicFile::Fail(const std::string& what, int err) {
  if (error_.empty()) error_ = target_ + ": " + what + ": " + std::strerror(err);
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

bool AtomicFile::Write(const void* data, size_t count) {
  const char* p = static_cast<const char*>(data);
  while (Ok() && count > 0) {
    const ssize_t n = ::write(fd_, p, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail("write failed", n < 0 ? errno : EIO);
      break;
    }
    p += n;
    count -= static_cast<size_t>(n);
  }
  return Ok();
}

bool AtomicFile::Commit() {
  if (committed_) return Ok();
  if (Ok() && ::fsync(fd_) != 0) Fail("sync failed", errno);
  if (Ok()) {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) Fail("close failed", errno);
  }
  if (Ok() && ::rename(temp_.c_str(), target_.c_str()) != 0) Fail("rename failed", errno);
  if (!Ok()) {
    Discard();
    return false;
  }
  temp_.clear();
  committed_ = true;
  // The rename itself becomes durable with the folder.
  const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool WriteFileAtomically(std::string_view name, std::string_view bytes, std::string* error) {
  return WriteFileAtomically(LinuxPath{NativePath(name)}, bytes, error);
}

bool WriteFileAtomically(LinuxPath target, std::string_view bytes, std::string* error) {
  AtomicFile file(std::move(target));
  file.Write(bytes);
  const bool ok = file.Commit();
  if (!ok && error) *error = file.Error();
  return ok;
}

}  // namespace platform
