// File access shared by the mark stores and the notes document: whole-file
// reads with a size bound, and every write a whole-file replacement through
// the platform's atomic replace, so a crash leaves the old or the new file.
// Names are program-style (platform/filename.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kxmark {

using Bytes = std::vector<std::uint8_t>;

// Files larger than this are outside input we refuse to trust.
inline constexpr std::size_t kMaxStoreFile = 64u * 1024u * 1024u;

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  Bytes bytes;
};

ReadResult ReadWholeFile(const std::string& path, std::size_t limit = kMaxStoreFile);

// Returns false and leaves `path` untouched on failure.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);
inline bool ReplaceFile(const std::string& path, const Bytes& bytes) {
  return ReplaceFile(path, bytes.data(), bytes.size());
}
inline bool ReplaceFile(const std::string& path, std::string_view text) {
  return ReplaceFile(path, text.data(), text.size());
}

bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);

// Little-endian field access for the packed records.
inline std::int16_t GetI16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
inline std::int32_t GetI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                   (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}
inline void PutI16(std::uint8_t* p, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}
inline void PutI32(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// A fixed-size text field read from a file may lack its terminator: take the
// bytes up to the first NUL or the end of the field.
std::string BoundedName(const std::uint8_t* field, std::size_t size);
// Copies a name into a fixed field, cut to leave room for the NUL.
void PutName(std::uint8_t* field, std::size_t size, std::string_view name);

}  // namespace kxmark
