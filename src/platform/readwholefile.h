#pragma once
// Reading the user's files: a whole file by its program-style name
// (filename.h), or a range of one. A user file is outside input: a name may
// stand for a pipe that would wait for a writer forever, a device that never
// ends, or a sparse file of gigabytes. So every reader opens it through
// OpenForReading, which never waits at the open, takes regular files only and
// refuses one larger than the reader's bound before a byte is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomicfile.h"

namespace platform {

// Missing: no such name. Denied: the user may not read it. NotAFile: a
// folder, a pipe, a device or a socket (never opened for reading, so never
// waited on). TooLarge: over the reader's bound. Unreadable: it exists, and
// reading it failed.
enum class ReadStatus { Ok, Missing, Unreadable, TooLarge, NotAFile, Denied };

// Whether the name stands for something that exists but gave nothing to
// read: such a file is the user's, and is left as it is.
inline bool ExistsUnread(ReadStatus status) {
  return status == ReadStatus::Unreadable || status == ReadStatus::NotAFile || status == ReadStatus::Denied;
}

// Opens a regular file of at most `limit` bytes for reading (blocking reads,
// close on exec); the descriptor, or -1 with `status` saying why. `size` gets
// the file's size. The open itself never blocks and never makes a terminal
// the process's own.
int OpenForReading(const LinuxPath& path, std::uint64_t limit, ReadStatus& status, std::uint64_t& size);

// On anything but Ok `bytes` is left empty. A file that shrinks while it is
// read gives what was there; one that grows gives at most its size at the open.
ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::string& bytes);
ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>& bytes);
// The same for a Linux path, used as it stands.
ReadStatus ReadWholeFile(const LinuxPath& path, std::size_t limit, std::string& bytes);

// `count` bytes from `offset` on, without reading the rest of the file: fewer
// (none when the offset lies at or past the end) when the file ends first,
// which the caller tells by the size it got. Ok for any regular file,
// whatever its size.
ReadStatus ReadFileRange(std::string_view name, std::uint64_t offset, std::size_t count,
                         std::vector<std::uint8_t>& bytes);

}  // namespace platform
