// A file opened for raw reading and writing, with the open and share modes
// the program uses. Names are program-style (filename.h maps them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/atomicfile.h"

namespace platform {

enum class FileAccess { Read, Write, ReadWrite };

// Who else may have the file open meanwhile. DenyNone opens share with each
// other; an Exclusive open excludes every other open of the file, in this
// process or another, and fails while any other open exists. The locks are
// advisory: they bind the program's own opens.
enum class FileShare { DenyNone, Exclusive };

// OpenExisting fails on a missing file; CreateAlways creates the file or
// empties an existing one (only once the share mode has been granted).
enum class FileCreation { OpenExisting, CreateAlways };

enum class SeekOrigin { Begin, Current, End };

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // False on failure; Error() then gives the system's error number. Only a
  // regular file is opened: a folder fails with EISDIR, anything else (a
  // pipe, a device) with ENODEV, and the open never waits for a pipe's
  // other end.
  bool Open(std::string_view name, FileAccess access, FileShare share, FileCreation creation);
  // The same for a Linux path, used as it stands.
  bool Open(const LinuxPath& path, FileAccess access, FileShare share, FileCreation creation);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Error() const { return error_; }

  // The number of bytes read or written; short only at the end of the file
  // or on an error.
  size_t Read(void* buffer, size_t count);
  size_t Write(const void* buffer, size_t count);

  // The new position, or -1 when it would be negative or the seek failed
  // (the position is then unchanged).
  int64_t Seek(int64_t offset, SeekOrigin origin);
  int64_t Position() const;
  int64_t Length() const;

  // Writes go straight to the system, so there is nothing to flush in the
  // process; Sync makes them durable on the disk.
  bool Sync();

  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
