/*
 * Reads a regular file at given offsets, clipping each read to the length taken when it was
 * opened.
 */
#include "data/kxreadonlyfile.h"

#include <sys/stat.h>

namespace tavl {

ReadOnlyFile::~ReadOnlyFile() { Close(); }

bool ReadOnlyFile::Open(const std::string& path) {
  Close();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  length_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

void ReadOnlyFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  length_ = 0;
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t n) {
  if (!file_ || offset >= length_ || n == 0) return 0;
  // Subtracting avoids an overflow of offset + n; with length 100, offset 90 and n 20, n becomes
  // 10.
  if (n > length_ - offset) n = static_cast<std::size_t>(length_ - offset);
  if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
  return std::fread(buffer, 1, n, file_);
}

}  // namespace tavl
