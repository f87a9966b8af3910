#include "platform/slotlock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The lock file, opened only when it is a plain file of the user's: no link
// is followed and a pipe or a device of that name is never opened (a pipe
// opened to read would wait for a writer).
int OpenLockFile(const std::string& path, bool create) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 ? !S_ISREG(st.st_mode) : !create) return -1;
  const int flags = (create ? O_RDWR | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Locks of the open file (not of the process): a second open of the same
// file in this process meets them as another process would.
struct flock SlotRange(int slot, short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = slot;
  range.l_len = 1;
  return range;
}

}  // namespace

SlotLock& SlotLock::operator=(SlotLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

SlotLock SlotLock::Claim(const std::string& path, int slot) {
  if (slot < 0) return {};
  const int fd = OpenLockFile(path, true);
  if (fd < 0) return {};
  struct flock range = SlotRange(slot, F_WRLCK);
  if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    ::close(fd);
    return {};
  }
  return SlotLock(fd);
}

bool SlotLock::Held(const std::string& path, int slot) {
  if (slot < 0) return false;
  const int fd = OpenLockFile(path, false);
  if (fd < 0) return false;
  struct flock range = SlotRange(slot, F_WRLCK);
  const bool held = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

void SlotLock::Release() {
  if (fd_ < 0) return;
  // Closing the only descriptor of the open file lets its locks go.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
