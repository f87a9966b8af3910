/*
 * Reads, replaces and removes whole files, and moves names in and out of fixed-size fields.
 * Reading tells a missing file from one that is there but cannot be read, so that callers can
 * treat the two differently.
 */
#include "marks/kxmarkfile.h"

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/fileops.h"
#include "platform/filename.h"

namespace kxmark {

ReadResult ReadWholeFile(const std::string& path, std::size_t limit) {
  ReadResult r;
  const std::string native = platform::NativePath(path);
  const int fd = native.empty() ? -1 : ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // An empty native path counts as missing, and errno is looked at only when open was called.
    r.status = native.empty() || errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    return r;
  }
  struct stat st {};
  // A directory can be opened for reading too, so the type is checked.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = ReadStatus::Unreadable;
    return r;
  }
  // Checked before the buffer is sized; a file of exactly limit bytes is still read.
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    r.status = ReadStatus::TooLarge;
    return r;
  }
  r.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < r.bytes.size()) {
    const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  r.bytes.resize(got);  // a file that shrank under us reads as what was there
  r.status = ReadStatus::Ok;
  return r;
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
  return platform::WriteFileAtomically(path, std::string_view(static_cast<const char*>(data), size));
}

bool FileExists(const std::string& path) { return platform::FileExists(path); }

// A file already gone counts as removed.
bool RemoveFile(const std::string& path) { return !platform::FileExists(path) || platform::DeleteFile(path); }

std::string BoundedName(const std::uint8_t* field, std::size_t size) {
  const void* nul = std::memchr(field, 0, size);
  const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - field) : size;
  return std::string(reinterpret_cast<const char*>(field), n);
}

// The size must be at least 1, or size - 1 wraps. A 40-byte name in a 36-byte field keeps 35 bytes
// and a NUL.
void PutName(std::uint8_t* field, std::size_t size, std::string_view name) {
  std::memset(field, 0, size);
  const std::size_t n = std::min(name.size(), size - 1);
  std::memcpy(field, name.data(), n);
}

}  // namespace kxmark
