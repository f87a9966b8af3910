#pragma once
// Reads a whole file by its program-style name (filename.h), refusing a file
// larger than `limit`: outside files are read whole, and a size bound keeps a
// huge or endless one from taking the memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

// On anything but Ok `bytes` is left empty. A file that shrinks while it is
// read gives what was there.
ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::string& bytes);
ReadStatus ReadWholeFile(std::string_view name, std::size_t limit, std::vector<std::uint8_t>& bytes);

// `count` bytes from `offset` on, without reading the rest of the file: fewer
// (none when the offset lies at or past the end) when the file ends first,
// which the caller tells by the size it got. Ok for any regular file,
// whatever its size.
ReadStatus ReadFileRange(std::string_view name, std::uint64_t offset, std::size_t count,
                         std::vector<std::uint8_t>& bytes);

}  // namespace platform
