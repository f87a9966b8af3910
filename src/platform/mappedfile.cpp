/*
 * Maps a regular file read-only and holds the mapping until Close, the next Open or the
 * destructor. Open lets go of the earlier file first, so a failed Open leaves the object closed.
 */
#include "platform/mappedfile.h"

#include "platform/filename.h"
#include "platform/readwholefile.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

MappedFile::~MappedFile() { Close(); }

bool MappedFile::Open(const std::string& path) { return Open(LinuxPath{NativePath(path)}); }

bool MappedFile::Open(const LinuxPath& path) {
  Close();
  ReadStatus status;
  std::uint64_t size = 0;
  const int fd = OpenForReading(path, SIZE_MAX, status, size);
  if (fd < 0) return false;
  size_ = static_cast<size_t>(size);
  // mmap refuses a length of 0, so an empty file counts as open with null data and no mapping;
  // mapped_ tells Close whether there is anything to unmap.
  if (size_ > 0) {
    void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      ::close(fd);
      size_ = 0;
      return false;
    }
    data_ = static_cast<const uint8_t*>(p);
    mapped_ = true;
  }
  ::close(fd);
  open_ = true;
  return true;
}

void MappedFile::LetGoOfPages() const {
  // The mapping is private and never written: its pages are the file's,
  // so dropping them loses nothing.
  if (mapped_) ::madvise(const_cast<uint8_t*>(data_), size_, MADV_DONTNEED);
}

void MappedFile::Close() {
  if (mapped_) ::munmap(const_cast<uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  open_ = mapped_ = false;
}

}  // namespace platform
