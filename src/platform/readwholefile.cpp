#include "platform/readwholefile.h"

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

}  // namespace

ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::string& bytes) {
  return ReadInto(name, limit, bytes);
}

ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  return ReadInto(name, limit, bytes);
}

}  // namespace platform
