#include "platform/instancelock.h"

#include "platform/desktoprequests.h"
#include "platform/userfolders.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

InstanceLock::~InstanceLock() { Release(); }

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A lock file the program made for this user: the only kind it writes in.
// A name another file shares (a hard link someone made to a file of the
// user's) is not one, whoever owns that file.
bool OwnLockFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == ::getuid() && st.st_nlink == 1; }

// A fresh lock file of the user's, locked, put in place of whatever has
// the name (a link, symbolic or hard, a pipe, another user's file): the
// name is replaced, and nothing it led to is opened or written. -1 when the
// folder takes no file or the name cannot be replaced (a folder has it, or
// a shared folder keeps another user's name), errno telling which.
int ReplaceName(const std::string& path) {
  const std::size_t slash = path.rfind('/') + 1;
  std::string temp = path.substr(0, slash) + "." + path.substr(slash) + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fchmod(fd, 0600) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// The user's own lock file at `path` (`at`, as looked at) that the user
// may not open (its rights taken away: a mode of 0 or 0400), given back
// the rights the program makes it with and opened: it is the user's, and
// the program's by its name. A running copy that holds it still does, and
// a start meets it there. The file is held by a handle that opens nothing
// while its rights are changed, so that no other file that took the name
// meanwhile is changed. -1 with errno EACCES when it cannot be.
int OpenGivenBack(const std::string& path, const struct stat& at) {
  const int handle = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (handle < 0) return -1;
  struct stat st;
  if (::fstat(handle, &st) != 0 || !SameFile(st, at)) {
    // Another file has the name now: looked at again.
    ::close(handle);
    errno = ENOENT;
    return -1;
  }
  int fd = -1;
  const std::string self = "/proc/self/fd/" + std::to_string(handle);
  if (OwnLockFile(st) && ::chmod(self.c_str(), 0600) == 0) fd = ::open(self.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ::close(handle);
  if (fd < 0) errno = EACCES;
  return fd;
}

// Names why the lock at `path` could not be taken (the errno of the step
// that failed) in `why`, and answers Unavailable.
InstanceLockResult Refused(const std::string& path, int error, std::string& why) {
  why = path + ": " + std::strerror(error);
  return InstanceLockResult::Unavailable;
}

// Takes the lock at `path` into `taken`: Acquired with the locked file
// open, AlreadyRunning when a running copy holds it, Unavailable (saying
// why in `why`) when no lock can be taken there.
InstanceLockResult TakeAt(const std::string& path, int& taken, std::string& why) {
  taken = -1;
  // Each try looks at the name, takes a file under it and locks that; a
  // start that raced this one and changed the name meanwhile sends it round
  // again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    struct stat at;
    int fd = -1;
    if (::lstat(path.c_str(), &at) != 0) {
      if (errno != ENOENT) return Refused(path, errno, why);
      // No links followed, nothing there taken: in a shared folder another
      // user could plant one meanwhile.
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return Refused(path, errno, why);
      }
    } else if (OwnLockFile(at)) {
      fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0 && errno == EACCES) fd = OpenGivenBack(path, at);
      if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP) continue;
        return Refused(path, errno, why);
      }
    } else {
      // Not a lock file this user's copies made: a link (the name of a file
      // of the user's, which must not be emptied for a process number), a
      // pipe, another user's file. Its name is taken over, unless a
      // running copy holds the file there (its lock was linked to since):
      // asked with a lock of this start's, never a write, held until the
      // name is replaced so that no other start takes the file meanwhile.
      int old = -1;
      if (S_ISREG(at.st_mode)) {
        old = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (old < 0 || ::fstat(old, &st) != 0 || !SameFile(st, at)) {
          const int error = errno;
          const bool changed = old >= 0 || error == ENOENT || error == ELOOP;
          if (old >= 0) ::close(old);
          if (changed) continue;
          return Refused(path, error, why);
        }
        if (::flock(old, LOCK_EX | LOCK_NB) != 0) {
          const int error = errno;
          ::close(old);
          return error == EWOULDBLOCK ? InstanceLockResult::AlreadyRunning : Refused(path, error, why);
        }
      }
      fd = ReplaceName(path);
      const int error = errno;
      if (old >= 0) ::close(old);
      if (fd < 0) return Refused(path, error, why);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? InstanceLockResult::AlreadyRunning : Refused(path, error, why);
    }
    // Locked: still the file under the name, and still one that is written
    // in? Another start may have replaced it meanwhile.
    struct stat st, now;
    if (::fstat(fd, &st) != 0 || ::lstat(path.c_str(), &now) != 0 || !SameFile(st, now) || !OwnLockFile(st)) {
      ::close(fd);
      continue;
    }
    taken = fd;
    return InstanceLockResult::Acquired;
  }
  why = path + ": the name kept changing while the lock was taken";
  return InstanceLockResult::Unavailable;
}

// A folder of the user's that no one else may write in.
bool UsersAlone(std::string_view folder) {
  if (folder.empty() || folder[0] != '/') return false;
  struct stat st;
  return ::stat(std::string(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string FileName(std::string_view program) {
  std::string name(program);
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  return name;
}

}  // namespace

std::string InstanceLock::RuntimeFolder(std::string_view fallback) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && UsersAlone(runtime)) return runtime;
  // Where the session's runtime folder is when the variable did not come
  // along (a shell of su or sudo, a job run later).
  if (std::string session = "/run/user/" + std::to_string(::getuid()); UsersAlone(session)) return session;
  if (!fallback.empty() && CreatePrivateFolders(std::string(fallback)) && UsersAlone(fallback))
    return std::string(fallback);
  return {};
}

std::vector<std::string> InstanceLock::LockPaths(std::string_view program, std::string_view folder,
                                                 std::string_view fallback) {
  const std::string name = FileName(program);
  const std::string leaf = name + (folder.empty() ? "" : "-" + FolderTag(std::string(folder))) + ".lock";
  std::vector<std::string> paths;
  if (!folder.empty()) paths.push_back(std::string(folder) + "/" + name + ".lock");
  // The state folder whatever the runtime folder: the one place beside the
  // profile's own that every copy of the profile finds, a copy given a
  // runtime folder and one given none alike.
  if (!folder.empty() && !fallback.empty() && CreatePrivateFolders(std::string(fallback)) && UsersAlone(fallback))
    paths.push_back(std::string(fallback) + "/" + leaf);
  if (const std::string runtime = RuntimeFolder(fallback); !runtime.empty()) {
    std::string path = runtime + "/" + leaf;
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
  }
  return paths;
}

InstanceLockResult InstanceLock::Acquire(std::string_view program, std::string_view folder, std::string_view fallback) {
  Release();
  trouble_.clear();
  const std::vector<std::string> paths = LockPaths(program, folder, fallback);
  for (const std::string& path : paths) {
    int fd = -1;
    std::string why;
    switch (TakeAt(path, fd, why)) {
      case InstanceLockResult::Acquired:
        fds_.push_back(fd);
        break;
      case InstanceLockResult::AlreadyRunning:
        Release();
        trouble_.clear();
        return InstanceLockResult::AlreadyRunning;
      case InstanceLockResult::Unavailable:
        trouble_ += (trouble_.empty() ? "" : "; ") + why;
        break;
    }
  }
  if (fds_.empty()) {
    if (paths.empty()) trouble_ = "there is no folder to take a lock in";
    return InstanceLockResult::Unavailable;
  }
  trouble_.clear();
  // Who holds it, for a later start that wants this copy's window raised;
  // the signal it will send must not end this process.
  InstallRaiseSignal();
  const std::string pid = std::to_string(::getpid()) + "\n";
  for (const int fd : fds_) {
    if (::ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
  }
  return InstanceLockResult::Acquired;
}

std::optional<int> InstanceLock::HolderOf(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.empty() || text.size() > 9) return std::nullopt;
  int pid = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 1) return std::nullopt;
  return pid;
}

bool InstanceLock::SignalHolder(std::string_view program, std::string_view folder, std::string_view fallback) {
  for (const std::string& path : LockPaths(program, folder, fallback)) {
    // Never waits: a pipe put under the name is no lock file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    char text[24] = {};
    const bool own = ::fstat(fd, &st) == 0 && st.st_uid == ::getuid() && S_ISREG(st.st_mode);
    const ssize_t n = own ? ::read(fd, text, sizeof text - 1) : -1;
    ::close(fd);
    if (n <= 0) continue;
    const std::optional<int> pid = HolderOf({text, static_cast<std::size_t>(n)});
    if (!pid || *pid == ::getpid()) continue;
    // Only a process of this user can be signalled, and only while it holds
    // the lock does its number stand in the file.
    if (::kill(static_cast<pid_t>(*pid), SIGUSR1) == 0) return true;
  }
  return false;
}

void InstanceLock::Release() {
  for (const int fd : fds_) ::close(fd);
  fds_.clear();
}

}  // namespace platform
