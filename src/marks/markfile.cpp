/*
 * Maps the stores' file operations onto the platform layer, which takes the program-style names as
 * they are. Only FileBehind and RenameOver turn them into native paths, for the link lookup and
 * the direct system calls.
 */
#include "marks/markfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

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

std::string FileBehind(const std::string& path) {
  const std::string native = platform::NativePath(path);
  const std::string target = native.empty() ? std::string() : platform::LinkTarget(native);
  // A link's target comes back as a native path, the fallback as the name given, so RenameOver
  // passes either through NativePath.
  return target.empty() || target == native ? path : target;
}

void SweepTemporaries(const std::string& path) { platform::SweepStaleTemporaries(path); }

// A file that is not there counts as removed.
bool RemoveFile(const std::string& path) { return !platform::FileExists(path) || platform::DeleteFile(path); }

bool RenameOver(const std::string& from, const std::string& to) {
  const std::string source = platform::NativePath(from);
  // rename() onto a symbolic link would replace the link itself, so the file behind it is the
  // target.
  const std::string target = platform::NativePath(FileBehind(to));
  if (source.empty() || target.empty()) return false;
  if (std::rename(source.c_str(), target.c_str()) != 0) return false;
  // The folder's entry is what a crash could otherwise lose.
  const std::size_t slash = target.find_last_of('/');
  // "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives "." for the current folder.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

}  // namespace marks
