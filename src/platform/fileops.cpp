/*
 * Each operation first turns its program-style name into a Linux path with NativePath and then
 * makes the system call on the result. The questions about what exists share StatOf, where an
 * unresolvable name and a failed stat both come out as "not there". Copying by name resolves both
 * ends and hands over to the LinuxPath overload, which streams the bytes into an AtomicFile; the
 * target changes at the final Commit.
 */
#include "platform/fileops.h"

#include "platform/atomicfile.h"
#include "platform/file.h"
#include "platform/filename.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// stat follows links, so a link whose target is gone counts as absent.
bool StatOf(std::string_view name, struct stat& st) {
  const std::string path = NativePath(name);
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

}  // namespace

bool FileExists(std::string_view name) {
  struct stat st;
  return StatOf(name, st) && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view name) {
  struct stat st;
  return StatOf(name, st) && S_ISDIR(st.st_mode);
}

std::optional<int64_t> FileSize(std::string_view name) {
  struct stat st;
  if (!StatOf(name, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return st.st_size;
}

std::string FileStamp(std::string_view name) {
  struct stat st;
  if (!StatOf(name, st) || !S_ISREG(st.st_mode)) return {};
  // Meant for equality tests, not for ordering: the nanoseconds are not zero-padded, so 5 ns past
  // second 10 ends in "10.5".
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

bool SameFile(std::string_view a, std::string_view b) {
  struct stat one, other;
  return StatOf(a, one) && StatOf(b, other) && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool CreateFolder(std::string_view name, FolderParents parents) {
  std::string path = NativePath(name);
  if (path.empty()) return false;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (parents == FolderParents::Create) {
    // For "/a/b/c" this makes "/a" and then "/a/b"; starting at 1 skips the root's own slash.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
      const std::string parent = path.substr(0, slash);
      if (::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  // EEXIST is also the answer when a regular file has the name, so the folder test below decides.
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
  return FolderExists(path);
}

bool RemoveFolder(std::string_view name) {
  const std::string path = NativePath(name);
  return !path.empty() && ::rmdir(path.c_str()) == 0;
}

bool DeleteFile(std::string_view name) {
  // The test follows links and refuses folders, while unlink removes the link itself, not its
  // target.
  if (!FileExists(name)) return false;
  return ::unlink(NativePath(name).c_str()) == 0;
}

bool CopyFile(std::string_view from, std::string_view to, CopyOverwrite overwrite) {
  return CopyFile(LinuxPath{NativePath(from)}, LinuxPath{NativePath(to)}, overwrite);
}

bool CopyFile(const LinuxPath& from, const LinuxPath& to, CopyOverwrite overwrite) {
  AtomicFile out(to, overwrite == CopyOverwrite::FailIfExists ? WriteTarget::NewName : WriteTarget::FollowLinks);
  if (!out.Ok()) return false;
  File in;
  if (!in.Open(from, FileAccess::Read, FileShare::DenyNone, FileCreation::OpenExisting)) return false;
  char buffer[1 << 16];
  for (;;) {
    const size_t n = in.Read(buffer, sizeof buffer);
    // Zero means either the end or a read error; Error() after the loop tells them apart before
    // the commit.
    if (n == 0) break;
    if (!out.Write(buffer, n)) return false;
  }
  if (in.Error() != 0) return false;
  return out.Commit();
}

bool MoveFile(std::string_view from, std::string_view to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  if (source.empty() || target.empty()) return false;
  struct stat st;
  // lstat also sees a dangling link as taken; rename would silently replace it.
  if (::lstat(target.c_str(), &st) == 0) return false;
  return ::rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace platform
