#pragma once
// A read-only data file read at explicit offsets. Every read is bounded by
// the file's length, so a damaged file can only give short reads, never reads
// outside it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tavl {

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  std::uint64_t Length() const { return length_; }
  // Reads up to n bytes at offset; returns the count read (0 past the end).
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t n);
  // True when exactly n bytes could be read at offset.
  bool ReadExact(std::uint64_t offset, void* buffer, std::size_t n) {
    return ReadAt(offset, buffer, n) == n;
  }

 private:
  std::FILE* file_ = nullptr;
  std::uint64_t length_ = 0;
};

}  // namespace tavl
