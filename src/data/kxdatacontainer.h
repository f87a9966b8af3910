#pragma once
// Reader of the container data file: a count, a table of sub-file lengths and
// a table of sub-file offsets, then the sub-files. The tables are checked
// against the file's real length when the container opens, so a sub-file
// never reaches outside the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/kxreadonlyfile.h"

namespace tavl {

class DataContainer {
 public:
  // Opens and checks the container; on failure Error() says why.
  bool Open(const std::string& path);
  const std::string& Error() const { return error_; }
  int StreamCount() const { return static_cast<int>(lengths_.size()); }
  bool HasStream(int i) const { return i >= 0 && i < StreamCount(); }
  std::uint32_t Length(int i) const { return HasStream(i) ? lengths_[i] : 0; }
  // Reads up to n bytes of sub-file i from position pos; the count read.
  std::size_t Read(int i, std::uint32_t pos, void* buffer, std::size_t n);
  // Reads record `index` of `size` bytes; false when it lies outside the stream.
  bool ReadRecord(int i, std::uint32_t index, std::size_t size, void* buffer);

 private:
  ReadOnlyFile file_;
  std::vector<std::uint32_t> lengths_;
  std::vector<std::uint32_t> offsets_;
  std::string error_;
};

}  // namespace tavl
