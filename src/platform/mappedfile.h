#pragma once
// A read-only file mapped into memory. Posting data is read through it so
// that a cursor costs no read call per posting and no copy, and skin sheets
// are drawn straight from their file's pages.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/atomicfile.h"

namespace platform {

class MappedFile {
 public:
  MappedFile() = default;
  explicit MappedFile(const std::string& path) { Open(path); }
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // path is a program-style name (platform/filename.h). Only a regular
  // file is mapped: a pipe, a device or a folder under the name is refused
  // at once (OpenForReading), never waited on.
  bool Open(const std::string& path);
  bool Open(const LinuxPath& path);
  void Close();
  bool IsOpen() const { return open_; }
  // Takes the file's pages out of the program's memory: they stay in the
  // system's file cache, and a read after this maps them in again. For a
  // file read in long stretches once (a search's postings).
  void LetGoOfPages() const;
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool open_ = false;
  bool mapped_ = false;
};

}  // namespace platform
