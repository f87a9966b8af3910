// A cursor on one sub-file of a container (kxfilemanager.h) that keeps its
// own position, so that cursors on different sub-files may interleave.
#pragma once

#include <cstddef>
#include <cstdint>

class KxFileManager;

class KxVStream {
 public:
  // Invalid when the manager is missing or failed, or the index is
  // negative, has bit 15 set or is not below the manager's count.
  KxVStream(KxFileManager* manager, int index);
  virtual ~KxVStream();

  bool Failed() const { return !valid_; }
  uint32_t GetLength() const;
  int64_t GetPosition() const { return position_; }
  size_t Read(void* buffer, size_t count);
  // 0 on success, 1 when the new position lies outside the sub-file.
  int Seek(int64_t offset, int origin);

 private:
  bool valid_ = false;
  KxFileManager* manager_ = nullptr;
  int index_ = 0;
  int64_t position_ = 0;
};
