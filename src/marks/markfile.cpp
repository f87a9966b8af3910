#include "marks/markfile.h"

#include <algorithm>

#include <cstring>

#include "platform/atomicfile.h"
#include "platform/fileops.h"
#include "platform/filename.h"
#include "platform/readwholefile.h"

namespace marks {

ReadResult ReadWholeFile(const std::string& path, std::size_t limit) {
  ReadResult r;
  r.status = platform::ReadWholeFile(path, limit, r.bytes);
  return r;
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size) {
  return platform::WriteFileAtomically(path, std::string_view(static_cast<const char*>(data), size));
}

bool FileExists(const std::string& path) { return platform::FileExists(path); }

void SweepTemporaries(const std::string& path) { platform::SweepStaleTemporaries(path); }

bool RemoveFile(const std::string& path) { return !platform::FileExists(path) || platform::DeleteFile(path); }

std::string BoundedName(const std::uint8_t* field, std::size_t size) {
  const void* nul = std::memchr(field, 0, size);
  const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - field) : size;
  return std::string(reinterpret_cast<const char*>(field), n);
}

void PutName(std::uint8_t* field, std::size_t size, std::string_view name) {
  std::memset(field, 0, size);
  const std::size_t n = std::min(name.size(), size - 1);
  std::memcpy(field, name.data(), n);
}

}  // namespace marks
