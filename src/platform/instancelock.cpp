#include "platform/instancelock.h"

#include "platform/desktoprequests.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::LockPath(std::string_view program, std::string_view folder) {
  std::string name(program);
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  if (!folder.empty()) return std::string(folder) + "/" + name + ".lock";
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
    return std::string(runtime) + "/" + name + ".lock";
  return "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

InstanceLockResult InstanceLock::Acquire(std::string_view program, std::string_view folder) {
  Release();
  const std::string path = LockPath(program, folder);
  // No links followed: in a shared folder another user could plant one.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return InstanceLockResult::Unavailable;
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return InstanceLockResult::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? InstanceLockResult::AlreadyRunning : InstanceLockResult::Unavailable;
  }
  fd_ = fd;
  // Who holds it, for a later start that wants this copy's window raised;
  // the signal it will send must not end this process.
  InstallRaiseSignal();
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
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

bool InstanceLock::SignalHolder(std::string_view program, std::string_view folder) {
  const std::string path = LockPath(program, folder);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  char text[24] = {};
  const bool own = ::fstat(fd, &st) == 0 && st.st_uid == ::getuid() && S_ISREG(st.st_mode);
  const ssize_t n = own ? ::read(fd, text, sizeof text - 1) : -1;
  ::close(fd);
  if (n <= 0) return false;
  const std::optional<int> pid = HolderOf({text, static_cast<std::size_t>(n)});
  if (!pid || *pid == ::getpid()) return false;
  // Only a process of this user can be signalled, and only while it holds
  // the lock does its number stand in the file.
  return ::kill(static_cast<pid_t>(*pid), SIGUSR1) == 0;
}

void InstanceLock::Release() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace platform
