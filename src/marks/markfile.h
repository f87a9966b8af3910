// File access shared by the mark stores and the notes document: whole-file
// reads with a size bound, and every write a whole-file replacement through
// the platform's atomic replace, so a crash leaves the old or the new file.
// Names are program-style (platform/filename.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/recordlayout.h"
#include "platform/littleendian.h"
#include "platform/readwholefile.h"

namespace marks {

using Bytes = std::vector<std::uint8_t>;

// Files larger than this are outside input we refuse to trust.
inline constexpr std::size_t kMaxStoreFile = 64u * 1024u * 1024u;

using platform::ExistsUnread;
using platform::ReadStatus;

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  Bytes bytes;
};

ReadResult ReadWholeFile(const std::string& path, std::size_t limit = kMaxStoreFile);

// The bytes of a file as text, for what takes them so.
inline std::string_view AsText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Returns false and leaves `path` untouched on failure.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size);
inline bool ReplaceFile(const std::string& path, const Bytes& bytes) {
  return ReplaceFile(path, bytes.data(), bytes.size());
}
inline bool ReplaceFile(const std::string& path, std::string_view text) {
  return ReplaceFile(path, text.data(), text.size());
}

bool FileExists(const std::string& path);
// Where a file's symbolic links lead (a Linux path), or `path` itself when
// it is no link or its links lead nowhere: files that must lie beside a
// store's file, and renames onto it, go there, so the link stays.
std::string FileBehind(const std::string& path);
// Removes what writes killed half-way left in the folder of `path` (see
// platform::SweepStaleTemporaries); a store does it when it opens its file.
void SweepTemporaries(const std::string& path);
bool RemoveFile(const std::string& path);
// Renames `from` over `to` in one step and makes the rename durable; false
// and both files as they were on failure.
bool RenameOver(const std::string& from, const std::string& to);

// Little-endian field access for the packed records.
using platform::GetI16;
using platform::GetI32;
using platform::PutU16;
using platform::PutU32;

// Fixed-size text fields (foundation/recordlayout.h).
using foundation::BoundedName;
using foundation::PutName;

}  // namespace marks
