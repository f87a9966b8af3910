// A read-only container of numbered sub-files (little-endian):
//   u16 count n (0..32767) | u32 length[n] | u32 offset[n] | the sub-files
// Offsets count from the start of the container. The tables are checked
// against the file's size when the container opens: a table that does not
// fit, or a sub-file that would reach past the end, fails the container
// (Failed() is true, GetError() says why) instead of being read later.
#pragma once

#include "foundation/kxfstream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KxFileManager : public KxFStream {
 public:
  // Opens for reading; `flags` matter only for foundation::kOpenAbsolute.
  KxFileManager(std::string_view name, unsigned flags);
  ~KxFileManager() override;

  bool Failed() const { return KxFStream::Failed() || !error_.empty(); }
  const std::string& GetError() const { return error_; }

  int GetCount() const { return static_cast<int>(lengths_.size()); }
  // 0 for an index outside the container.
  uint32_t GetLength(int index) const;

  // Reads up to `count` bytes of sub-file `index` from `position`, which
  // advances by the bytes read. 0 at or past the sub-file's end, and for an
  // index or position outside it.
  size_t Read(int index, void* buffer, size_t count, int64_t& position);

  // New position o (origin 0), position + o (1) or length + o (2). Returns
  // 0 and stores it when it lies inside the sub-file; else 1, position
  // unchanged. The end itself is outside.
  int Seek(int index, int64_t offset, int origin, int64_t& position) const;

 private:
  bool LoadTables();

  std::vector<uint32_t> lengths_;
  std::vector<uint32_t> offsets_;
  std::string error_;
};
