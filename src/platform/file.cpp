/*
 * Wraps one file descriptor for unbuffered access to regular files. Open takes a local descriptor
 * through a chain of checks and stores it in fd_ only after the last one passes, so a failed Open
 * leaves the object closed with the cause in error_. The I/O calls test fd_ first, where -1 means
 * closed. Only a successful Open resets error_ to 0; a later successful read, write or seek leaves
 * an older error in place.
 */
#include "platform/file.h"

#include "platform/filename.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

File::~File() { Close(); }

// The source is left at -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
  }
  return *this;
}

bool File::Open(std::string_view name, FileAccess access, FileShare share, FileCreation creation) {
  return Open(LinuxPath{NativePath(name)}, access, share, creation);
}

bool File::Open(const LinuxPath& native, FileAccess access, FileShare share, FileCreation creation) {
  // The old descriptor goes first because flock ties a lock to each open: reopening the same file
  // exclusively would otherwise collide with this object's own lock.
  Close();
  const std::string& path = native.path;
  if (path.empty()) {
    error_ = ENOENT;
    return false;
  }
  int flags = O_CLOEXEC;
  switch (access) {
    case FileAccess::Read:
      flags |= O_RDONLY;
      break;
    case FileAccess::Write:
      flags |= O_WRONLY;
      break;
    case FileAccess::ReadWrite:
      flags |= O_RDWR;
      break;
  }
  if (creation == FileCreation::CreateAlways) flags |= O_CREAT;  // truncated below, once the share mode is granted

  // The open waits for nobody (a pipe without a writer) and takes no
  // terminal; anything but a regular file is then refused.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  struct stat st;
  const int looked = ::fstat(fd, &st) == 0 ? 0 : errno;
  if (looked != 0 || !S_ISREG(st.st_mode)) {
    error_ = looked != 0 ? looked : S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    ::close(fd);
    return false;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    error_ = errno;
    ::close(fd);
    return false;
  }
  const int lock = share == FileShare::Exclusive ? LOCK_EX : LOCK_SH;
  // LOCK_NB makes a conflicting lock fail at once instead of waiting.
  if (::flock(fd, lock | LOCK_NB) != 0) {
    error_ = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return false;
  }
  // ftruncate needs a writable descriptor, so CreateAlways with Read access creates a missing file
  // but keeps the bytes of an existing one.
  if (creation == FileCreation::CreateAlways && access != FileAccess::Read && ::ftruncate(fd, 0) != 0) {
    error_ = errno;
    ::close(fd);
    return false;
  }
  fd_ = fd;
  error_ = 0;
  return true;
}

void File::Close() {
  if (fd_ >= 0) {
    ::close(fd_);  // releases the lock with the last descriptor
    fd_ = -1;
  }
}

size_t File::Read(void* buffer, size_t count) {
  size_t done = 0;
  while (fd_ >= 0 && done < count) {
    // Continues after a partial read: if 60 of 100 bytes arrive, the next call asks for 40 at
    // buffer + 60.
    const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero means end of file and leaves error_ as it was.
      if (n < 0) error_ = errno;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

size_t File::Write(const void* buffer, size_t count) {
  size_t done = 0;
  while (fd_ >= 0 && done < count) {
    const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write returning 0 sets no errno, so EIO is recorded.
      error_ = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

int64_t File::Seek(int64_t offset, SeekOrigin origin) {
  if (fd_ < 0) return -1;
  const int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (at < 0) {
    error_ = errno;
    return -1;
  }
  return at;
}

int64_t File::Position() const { return fd_ < 0 ? -1 : static_cast<int64_t>(::lseek(fd_, 0, SEEK_CUR)); }

int64_t File::Length() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool File::Sync() {
  if (fd_ < 0 || ::fsync(fd_) != 0) {
    error_ = fd_ < 0 ? EBADF : errno;
    return false;
  }
  return true;
}

}  // namespace platform
