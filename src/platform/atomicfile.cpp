#include "platform/atomicfile.h"

#include "platform/fileattributes.h"
#include "platform/filename.h"
#include "platform/inplacesave.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <random>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::string_view kTempHead = ".tv";
constexpr std::string_view kTempTail = ".tmp";
constexpr std::time_t kStaleSeconds = 60;

// A short name of its own beside the target, hidden: the target's name may
// already be as long as the file system allows, so nothing is added to it.
// ".tv<pid>-<salt>-<counter>.tmp"; TemporaryWriter reads it back.
std::string TemporaryName(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  return folder + "/" + std::string(kTempHead) + std::to_string(::getpid()) + "-" + std::to_string(salt % 100000) +
         "-" + std::to_string(counter++) + std::string(kTempTail);
}

// The kernel's own default, which a machine starts with: where the
// system's limit cannot be read, a temporary of a higher number is left
// (a stray at worst) rather than a user's file of that form taken.
constexpr long kDefaultProcessNumberLimit = 32768;
// No machine's kernel gives higher process numbers than this.
constexpr long kLargestProcessNumberLimit = 4194304;

// The writing process of a temporary named by TemporaryName, or 0 when
// `leaf` is no such name. Only the numbers it writes count: decimal
// without a leading zero, a process number this machine gives, the salt
// below 100000, the counter an unsigned; a name that merely looks alike
// (".tv0123456-01-01.tmp", ".tv4194305-1-1.tmp") is a user's.
long TemporaryWriter(std::string_view leaf) {
  if (leaf.size() <= kTempHead.size() + kTempTail.size() || !leaf.starts_with(kTempHead) || !leaf.ends_with(kTempTail))
    return 0;
  std::string_view rest = leaf.substr(kTempHead.size(), leaf.size() - kTempHead.size() - kTempTail.size());
  // The longest each number can be written: a process number, the salt, the counter.
  constexpr std::size_t kLongest[3] = {10, 5, 10};
  unsigned long long numbers[3] = {};
  for (int i = 0; i < 3; ++i) {
    std::size_t digits = 0;
    while (digits < rest.size() && digits < kLongest[i] && rest[digits] >= '0' && rest[digits] <= '9')
      numbers[i] = numbers[i] * 10 + static_cast<unsigned>(rest[digits++] - '0');
    const bool last = i == 2;
    if (digits == 0 || (last ? digits != rest.size() : digits >= rest.size() || rest[digits] != '-')) return 0;
    if (digits > 1 && rest[0] == '0') return 0;
    rest.remove_prefix(last ? digits : digits + 1);
  }
  static const long processLimit = ProcessNumberLimitFrom("/proc/sys/kernel/pid_max");
  if (numbers[2] > std::numeric_limits<unsigned>::max() || numbers[0] == 0 ||
      numbers[0] >= static_cast<unsigned long long>(processLimit))
    return 0;
  return static_cast<long>(numbers[0]);
}

// Signal 0 only asks whether the process exists; a number no process can
// have is never handed to kill (a negative one names a process group).
bool ProcessGone(long pid) {
  if (pid <= 0 || pid > 0x3FFFFFFF || pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A replaced file keeps its owner and group where the process may give
// them (root saving a user's notes leaves them the user's, who could not
// write them again otherwise; a user keeps a shared file's group).
void KeepOwner(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid) return;
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      old.st_gid != ::getegid()) {
    [[maybe_unused]] const int kept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
}

// Whether names in `folder` may be replaced and removed: not in a folder
// marked append-only or immutable. One whose marks cannot be read is taken
// to keep them (the save finds out).
bool FolderKeepsItsNames(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  int flags = 0;
  const bool read = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  return !read || (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) == 0;
}

// Removes the temporaries in `folder` that writers which ended left.
int SweepFolder(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!ProcessGone(TemporaryWriter(entry->d_name))) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (std::time(nullptr) - st.st_mtime < kStaleSeconds) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace

mode_t CreationMask() {
  // Read where the kernel shows it: setting the mask to learn it would
  // change it for a moment for every thread.
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  mode_t mask = 022;
  if (fd < 0) return mask;
  std::string text(4096, '\0');
  ssize_t n;
  while ((n = ::read(fd, text.data(), text.size())) < 0 && errno == EINTR) {}
  ::close(fd);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  const std::size_t at = text.find("\nUmask:\t");
  if (at == std::string::npos) return mask;
  unsigned value = 0;
  const char* begin = text.data() + at + 8;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, 8);
  if (error == std::errc() && end != begin && value <= 0777) mask = static_cast<mode_t>(value);
  return mask;
}

long ProcessNumberLimitFrom(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return kDefaultProcessNumberLimit;
  char text[32];
  ssize_t n;
  while ((n = ::read(fd, text, sizeof text)) < 0 && errno == EINTR) {}
  ::close(fd);
  // One number and a line end, as the kernel writes it.
  if (n < 2 || text[n - 1] != '\n' || text[0] < '1' || text[0] > '9') return kDefaultProcessNumberLimit;
  long limit = 0;
  const char* end = text + n - 1;
  const auto [next, error] = std::from_chars(text, end, limit);
  if (error != std::errc() || next != end || limit < 2) return kDefaultProcessNumberLimit;
  return std::min(limit, kLargestProcessNumberLimit);
}

int SweepStaleTemporaries(std::string_view name) { return SweepStaleTemporaries(LinuxPath{NativePath(name)}); }

int SweepStaleTemporaries(LinuxPath name) {
  // A store whose file is a link writes its temporaries beside the target.
  const std::string target = LinkTarget(name.path);
  return SweepFolder(FolderOf(target.empty() ? name.path : target));
}

AtomicFile::AtomicFile(std::string_view name, WriteTarget kind) : AtomicFile(LinuxPath{NativePath(name)}, kind) {}

AtomicFile::AtomicFile(LinuxPath target, WriteTarget kind) : target_(std::move(target.path)), kind_(kind) {
  if (target_.empty() || target_.back() == '/') {
    Fail("no file name", ENOENT);
    return;
  }
  if (kind_ == WriteTarget::FollowLinks) {
    // A file the user keeps elsewhere through a link is replaced there: the
    // rename over the link itself would leave the linked file as it was.
    const std::string resolved = LinkTarget(target_);
    if (resolved.empty()) {
      Fail("the links lead to no file (a circle, or too many)", ELOOP);
      return;
    }
    target_ = resolved;
  }
  // What the name stands for now; the rename at the end replaces a name,
  // never writes into what it names, so nothing that comes later is
  // written through either.
  struct stat st {};
  const bool exists = ::lstat(target_.c_str(), &st) == 0;
  if (exists && kind_ == WriteTarget::NewName) {
    Fail("the name is taken", EEXIST, WriteFailure::NameTaken);
    return;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    Fail(S_ISLNK(st.st_mode) ? "a link has the name" : "not a regular file", S_ISDIR(st.st_mode) ? EISDIR : EINVAL,
         WriteFailure::NotAFile);
    return;
  }
  // The rename asks only whether the folder may change: a file its owner
  // made read-only, or another user's, would be replaced all the same. The
  // file is asked as a write into it would be, with the process's own ids.
  if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM || errno == EROFS)) {
    Fail("the file may not be written", errno, WriteFailure::Denied);
    return;
  }
  // A file of the user's that a replacement could not keep as it is gets
  // the new bytes written into it; nothing is made beside it. Never a name
  // the program gives a file of its own: a second name there was planted by
  // someone else, and is not written through.
  if (exists && kind_ == WriteTarget::FollowLinks && WhyWriteInPlace(st) != InPlaceReason::None) {
    inPlace_ = std::make_unique<InPlaceSave>(target_);
    return;
  }
  // A folder that lets no name in it be removed or replaced (append-only,
  // immutable) would keep a temporary it could never rename: the save is
  // refused before anything is made there.
  if (!FolderKeepsItsNames(FolderOf(target_))) {
    Fail("the folder lets no file in it be replaced or removed", EPERM, WriteFailure::Denied);
    return;
  }
  // What a writer killed here before left behind goes first: a cut
  // temporary of a large file would otherwise stay in the user's folder for
  // good, and the room it takes may be what this write needs.
  SweepFolder(FolderOf(target_));
  // For the user alone while it is written, whatever the file it replaces
  // lets others do: nobody may open it before it holds the whole text and
  // its rights are those the old file had (Commit).
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = TemporaryName(FolderOf(target_));
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_.clear();
    Fail("cannot create a temporary file beside it", errno);
    return;
  }
  if (exists && kind_ != WriteTarget::OwnPrivate) {
    // The owner and the attributes at once, the access list with rights
    // for the owner alone: what cannot be kept is known before a byte is
    // written. The rights come at Commit.
    old_ = st;
    keeps_ = true;
    KeepWhatTheFileHad(false);
  } else {
    // Exactly: a mask that took the user's own write away would refuse the
    // next keep, and a list the folder's default gave names others.
    ::fchmod(fd_, 0600);
  }
}

void AtomicFile::KeepWhatTheFileHad(bool finally) {
  const mode_t mode = old_.st_mode & 07777;
  // The owner before the attributes: a change of owner drops the
  // capabilities a file carries as one.
  KeepOwner(fd_, old_);
  bool listKept = true;
  for (std::string& name : CopyAttributes(target_, fd_, finally ? ListRights::AsTheyAre : ListRights::OwnerAlone)) {
    listKept = listKept && name != kAccessListAttribute;
    if (std::find(unkept_.begin(), unkept_.end(), name) == unkept_.end()) unkept_.push_back(std::move(name));
  }
  if (!finally) {
    ::fchmod(fd_, 0600);
    return;
  }
  // The permissions last, as the old file has them: with its access list
  // they agree with it (the group bits are the list's mask); without, the
  // group gets no more than the list let it have.
  const std::string list = AccessListOf(target_);
  const mode_t wanted = listKept || list.empty() ? mode : ModeWithoutAccessList(mode, list);
  if (::fchmod(fd_, wanted) == 0 || errno != EPERM) return;
  // The file is another user's already and the process may not set the
  // mode of a file it does not own: it takes the file back for as long as
  // that takes, then gives it again.
  if (::fchown(fd_, ::geteuid(), static_cast<gid_t>(-1)) == 0) {
    ::fchmod(fd_, wanted);
    KeepOwner(fd_, old_);
    ::fchmod(fd_, wanted);
  }
}

void AtomicFile::GiveNewFileItsRights() {
  // The rights a file another program made there would have: the folder's
  // default list, else what the user's creation mask leaves.
  const std::string defaults = DefaultAccessListOf(FolderOf(target_));
  const std::string list = defaults.empty() ? std::string() : AccessListForNewFile(defaults, 0666);
  const std::string name(kAccessListAttribute);
  if (!list.empty() && ::fsetxattr(fd_, name.c_str(), list.data(), list.size(), 0) == 0) return;
  ::fchmod(fd_, 0666 & ~CreationMask());
}

AtomicFile::~AtomicFile() {
  if (!committed_) Discard();
}

void AtomicFile::Fail(const std::string& what, int err, WriteFailure failure) {
  if (!error_.empty()) return;
  error_ = target_ + ": " + what + ": " + std::strerror(err);
  if (failure == WriteFailure::Other) {
    switch (err) {
      case ENOSPC:
      case EDQUOT:
        failure = WriteFailure::NoRoom;
        break;
      case EACCES:
      case EPERM:
      case EROFS:
        failure = WriteFailure::Denied;
        break;
      default:
        break;
    }
  }
  failure_ = failure;
}

void AtomicFile::Discard() {
  if (!temp_.empty() && ::unlink(temp_.c_str()) != 0 && errno != ENOENT && fd_ >= 0) {
    // A folder that takes new files but lets none be removed (append-only)
    // keeps the temporary: it keeps none of the text at least.
    if (::ftruncate(fd_, 0) == 0) ::fsync(fd_);
  }
  temp_.clear();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool AtomicFile::Write(const void* data, size_t count) {
  if (inPlace_ && Ok() && !inPlace_->Write(data, count))
    Fail(inPlace_->Error(), inPlace_->ErrorNumber() ? inPlace_->ErrorNumber() : EIO);
  if (inPlace_) return Ok();
  const char* p = static_cast<const char*>(data);
  while (Ok() && count > 0) {
    const ssize_t n = ::write(fd_, p, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail("write failed", n < 0 ? errno : EIO);
      break;
    }
    p += n;
    count -= static_cast<size_t>(n);
  }
  return Ok();
}

bool AtomicFile::Commit() {
  if (committed_) return Ok();
  if (inPlace_) {
    if (Ok() && !inPlace_->Commit()) Fail(inPlace_->Error(), inPlace_->ErrorNumber() ? inPlace_->ErrorNumber() : EIO);
    committed_ = Ok();
    return committed_;
  }
  // The rights only now that the file holds its whole text; a write takes
  // from a file the set-id bits and the capabilities it carries, so what
  // the old file had is given again, last.
  if (Ok() && keeps_) KeepWhatTheFileHad(true);
  if (Ok() && ::fsync(fd_) != 0) Fail("sync failed", errno);
  // The temporary stays open until it has the name: a failure can still
  // empty it where it cannot be removed (Discard).
  if (Ok() && !RenameIntoPlace()) {
    if (errno == EEXIST)
      Fail("the name is taken", EEXIST, WriteFailure::NameTaken);
    else
      Fail("rename failed", errno);
  }
  if (!Ok()) {
    Discard();
    return false;
  }
  temp_.clear();
  committed_ = true;
  // A new file is widened to what files made there get only once it has its
  // name: under the temporary's, nobody but the user opens it.
  if (!keeps_ && kind_ != WriteTarget::OwnPrivate) GiveNewFileItsRights();
  // Synced already: what the file holds is on disk whatever the close says.
  ::close(fd_);
  fd_ = -1;
  // The rename itself becomes durable with the folder.
  SyncFolder(FolderOf(target_));
  return true;
}

bool AtomicFile::RenameIntoPlace() {
  if (kind_ != WriteTarget::NewName) return ::rename(temp_.c_str(), target_.c_str()) == 0;
  return RenameWithoutReplacing(temp_, target_);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link fails on a
  // name that is taken just the same, and never follows one.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

std::string LinkTarget(const std::string& path) {
  std::string at = path;
  for (int links = 0; links <= 40; ++links) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return {};
    target.resize(static_cast<std::size_t>(n));
    at = target[0] == '/' ? target : FolderOf(at) + "/" + target;
  }
  return {};
}

std::vector<std::string> AttributesAReplacementLoses(std::string_view name) {
  // Most files have none: nothing is made beside them to find that out.
  const std::string target = LinkTarget(NativePath(name));
  if (target.empty() || ::llistxattr(target.c_str(), nullptr, 0) <= 0) return {};
  const AtomicFile probe(LinuxPath{target});
  return probe.UnkeptAttributes();
}

bool WriteFileAtomically(std::string_view name, std::string_view bytes, std::string* error) {
  return WriteFileAtomically(LinuxPath{NativePath(name)}, bytes, error);
}

bool WriteFileAtomically(LinuxPath target, std::string_view bytes, std::string* error, WriteTarget kind) {
  AtomicFile file(std::move(target), kind);
  file.Write(bytes);
  const bool ok = file.Commit();
  if (!ok && error) *error = file.Error();
  return ok;
}

}  // namespace platform
