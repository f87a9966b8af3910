#include "marks/markfile.h"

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

}  // namespace marks
