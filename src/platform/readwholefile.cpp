#include "platform/readwholefile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/filename.h"

namespace platform {

namespace {

template <typename Bytes>
ReadStatus ReadInto(std::string_view name, std::size_t limit, Bytes& bytes) {
  bytes.clear();
  const std::string native = NativePath(name);
  const int fd = native.empty() ? -1 : ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return native.empty() || errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadStatus::Unreadable;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  bytes.resize(static_cast<std::size_t>(st.st_size));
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

// Opens a regular file for reading; -1 with the status when it cannot.
int OpenRegular(std::string_view name, ReadStatus& status, struct stat& st) {
  const std::string native = NativePath(name);
  const int fd = native.empty() ? -1 : ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    status = native.empty() || errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    status = ReadStatus::Unreadable;
    return -1;
  }
  status = ReadStatus::Ok;
  return fd;
}

}  // namespace

ReadStatus ReadFileRange(std::string_view name, std::uint64_t offset, std::size_t count,
                         std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  ReadStatus status = ReadStatus::Missing;
  struct stat st {};
  const int fd = OpenRegular(name, status, st);
  if (fd < 0) return status;
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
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
  return ReadInto(name, limit, bytes);
}

ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  return ReadInto(name, limit, bytes);
}

}  // namespace platform
