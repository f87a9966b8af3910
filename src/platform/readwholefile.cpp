#include "platform/readwholefile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/filename.h"

namespace platform {

namespace {

ReadStatus StatusOfOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:  // a part of the path is no folder: no file has the name
      return ReadStatus::Missing;
    case EACCES:
    case EPERM:
      return ReadStatus::Denied;
    case ENXIO:  // a socket
    case ENODEV:
    case EISDIR:
      return ReadStatus::NotAFile;
    default:
      return ReadStatus::Unreadable;
  }
}

template <typename Bytes>
ReadStatus ReadInto(const LinuxPath& path, std::size_t limit, Bytes& bytes) {
  bytes.clear();
  ReadStatus status = ReadStatus::Missing;
  std::uint64_t size = 0;
  const int fd = OpenForReading(path, limit, status, size);
  if (fd < 0) return status;
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  bool failed = false;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed) {
    bytes.clear();
    return ReadStatus::Unreadable;
  }
  bytes.resize(got);
  return ReadStatus::Ok;
}

}  // namespace

int OpenForReading(const LinuxPath& path, std::uint64_t limit, ReadStatus& status, std::uint64_t& size) {
  size = 0;
  if (path.path.empty()) {
    status = ReadStatus::Missing;
    return -1;
  }
  // A name that is no regular file is refused before it is opened: opening
  // a device may already do something (a tape rewinds, a line rings).
  struct stat st {};
  if (::stat(path.path.c_str(), &st) != 0) {
    status = StatusOfOpenError(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    status = ReadStatus::NotAFile;
    return -1;
  }
  // What lies under the name may change between the look and the open: the
  // open waits for nobody, and what was opened is looked at again.
  const int fd = ::open(path.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    status = StatusOfOpenError(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    status = ReadStatus::Unreadable;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    status = ReadStatus::NotAFile;
    return -1;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    status = ReadStatus::TooLarge;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    status = ReadStatus::Unreadable;
    return -1;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  status = ReadStatus::Ok;
  return fd;
}

ReadStatus ReadFileRange(std::string_view name, std::uint64_t offset, std::size_t count,
                         std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  ReadStatus status = ReadStatus::Missing;
  std::uint64_t size = 0;
  const int fd = OpenForReading(LinuxPath{NativePath(name)}, UINT64_MAX, status, size);
  if (fd < 0) return status;
  // Only what the file holds is asked for: a count from a damaged record
  // never becomes a huge allocation.
  const std::uint64_t available = offset < size ? size - offset : 0;
  bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(count, available)));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      bytes.clear();
      return ReadStatus::Unreadable;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return ReadStatus::Ok;
}

ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::string& bytes) {
  return ReadInto(LinuxPath{NativePath(name)}, limit, bytes);
}

ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  return ReadInto(LinuxPath{NativePath(name)}, limit, bytes);
}

ReadStatus ReadWholeFile(const LinuxPath& path, std::size_t limit, std::string& bytes) {
  return ReadInto(path, limit, bytes);
}

}  // namespace platform
